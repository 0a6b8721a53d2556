#pragma once

#include <memory>

#include "Engine/Scene/Layer.h"

// The stage-clear picture of the ending screen: the goal scene (mountain, clouds, ground,
// flag, princess, runner in its goal pose) under a title, "ending_stageclear.png" with the
// stage number meeting it at the centre line, or "ending_allstageclear.png" alone once every
// stage of the mode is cleared. Frames of the main and ending sheets, which the ending screen
// has loaded. Children: z-order = tag (both clouds are 1).
class ClearLayer : public pe::Layer {
  public:
    enum Tag : int {
        kMountainTag = 0,
        kCloudTag = 1,
        kGroundTag = 2,
        kFlagTag = 3,
        kPrincessTag = 4,
        kRunnerTag = 5,
        kTitleTag = 6,
        kNumberPictureTag = 7,
        kNumberTag = 8,
    };

    // stage: 1..8.
    static std::unique_ptr<ClearLayer> create(int stage);

  protected:
    ClearLayer() = default;
    virtual bool init(int stage);
    // Places the headline and number for the layer's size, when built and on a size change.
    void layout();
    void onVisibleSizeChanged(const Size2D& visible) override;
};
