#pragma once

#include <memory>

#include "Engine/Scene/Layer.h"

class ProgressTower;

// The select screen's background: sky, sea, and the tower of the stages cleared so far with
// the runner walking on top; once every stage of the loaded mode is cleared, the mountain, the
// runner at the goal with the princess, the all-clear banner and a sky that changes colour
// every 1.5 s. Reads ResultManager (load the mode first).
class SelectLayer : public pe::Layer {
  public:
    // Children, z-order = tag.
    enum Tag : int {
        kSkyTag = 0,
        kSeaTag = 1,
        kMountainTag = 2,
        kTowerTag = 3,
        kRunnerTag = 4,
        kPrincessTag = 5,
        kBannerTag = 6,
    };
    static constexpr float kColorCycleSeconds = 1.5f;
    static constexpr float kTintSeconds = 0.25f;
    static constexpr int kCycleColors = 3;  // entries 0, 1, 2 of the colour lists

    static std::unique_ptr<SelectLayer> create();

    // Pauses this layer and every node under it (the runner stops walking).
    void pause();
    // The colour-list entry the sky shows now (0 until the cycle first advances).
    int getColorIndex() const { return colorIndex; }
    ProgressTower* getTower() const;

  protected:
    SelectLayer() = default;
    bool init();
    void onEnterTransitionDidFinish() override;
    void onVisibleSizeChanged(const Size2D& visible) override;

  private:
    // Places the children for a screen of `visible` design units (also when it changes).
    void layout(const Size2D& visible);
    void advanceColors();

    bool allCleared = false;
    int finishedStages = 0;  // the tower's height, counted when the screen was built
    int colorIndex = 0;
};
