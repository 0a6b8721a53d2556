#pragma once

#include "Classes/Game/Layers/GameScene.h"

// The game screen of the Extreme mode: an Extreme game layer, the blinking fast-forward icon,
// the Extreme ending screen, and no score sent to any leaderboard.
class ExtremeGameScene : public GameScene {
  public:
    static std::unique_ptr<pe::Scene> createScene(int mode, int stageId, bool isRetry, int area);
    static std::unique_ptr<GameScene> create(int mode, int stageId, bool isRetry, int area);

    void displayEndingScene() override;
    void setSprites() override;
    void reportScore(bool cleared) override;
    // The base's layout, and the fast-forward icon just right of the pause button.
    void layout() override;

  protected:
    std::unique_ptr<GameLayer> createGameLayer() override;

  private:
    pe::Node* fastForward_ = nullptr;  // the icon (no tag), owned by this screen
};
