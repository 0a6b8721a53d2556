#pragma once

#include "Classes/Scenes/EndingScene.h"

// The ending screen of the Extreme mode: retry and the continue start the Extreme game screen,
// and sharing posts the game's own text without a picture, cleared or not.
class ExtremeEndingScene : public EndingScene {
  public:
    // A scene holding a new Extreme ending screen tagged 3; nullptr when it cannot be built.
    static std::unique_ptr<pe::Scene> createScene(int mode, int stage, int percentage, bool cleared,
                                                  int endingStatus);
    static std::unique_ptr<EndingScene> create(int mode, int stage, int percentage, bool cleared,
                                               int endingStatus);

    void twitterTouched() override;

  protected:
    ExtremeEndingScene() = default;
    std::unique_ptr<pe::Scene> createGameScene(int gameMode, int stageId, bool retry,
                                               int area) const override;
};
