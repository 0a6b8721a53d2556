#pragma once

// What the continue offer (RewardLayer) reports to its screen. Every operation does nothing
// unless the screen overrides it.
class RewardDelegate {
  public:
    virtual ~RewardDelegate() = default;

    // Cancel was pressed; the offer is going away.
    virtual void onRewardLayerClosed() {}
    // The video was watched to the end: continue the run from the area border reached.
    virtual void restartGameFromMiddle() {}
};
