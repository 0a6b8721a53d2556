#pragma once

#include <memory>

#include "Classes/Common/SheetHold.h"
#include "Engine/Scene/Layer.h"

namespace pe {
class Sprite;
}

// The end-of-run result laid over the frozen course (the game screen adds it with tag 5): a
// dimming layer and the result frame with the headline, the percentage (counting in with a
// zoom), the runner's figures and the trial count. It does not block touches. It holds the
// result sheet from construction to destruction.
class EndingLayer : public pe::Layer {
  public:
    // Children of the layer (z-order = tag).
    enum Tag : int { kDimTag = 0, kFrameTag = 1 };
    // Children of the frame (z-order = tag; both figures share 9, both shadows 8).
    enum FrameTag : int {
        kHeadlineTag = 2,
        kPercentageTag = 3,
        kPercentSignTag = 4,
        kTrialCaptionTag = 5,
        kTrialNumberTag = 6,
        kTrialUnitTag = 7,
        kShadowTag = 8,
        kFigureTag = 9,
    };
    static constexpr const char* kSheet = "result_gameimage.plist";
    static constexpr const char* kTexture = "result_gameimage.png";

    // percentage 0..100 of the course, trials: finished runs of the stage (this one included).
    static std::unique_ptr<EndingLayer> create(bool cleared, int percentage, int trials);

    EndingLayer();

  protected:
    bool init(bool cleared, int percentage, int trials);
    // Places the frame for the layer's size, when built and whenever the visible size changes.
    void layout();
    void onVisibleSizeChanged(const Size2D& visible) override;
    void onExit() override;

  private:
    void setPercentage(pe::Node& frame, int percentage);
    void setFigures(pe::Node& frame, bool cleared);
    void setTrials(pe::Node& frame, int trials);

    // Last, so the sheet goes before the other members and before the base drops the children.
    SheetHold sheet_{kSheet, kTexture};
};
