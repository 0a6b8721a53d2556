#pragma once

#include <memory>

#include "Classes/Game/Manager/FallMap.h"
#include "Engine/Scene/Node.h"

// "Where you fall": a thin strip of marks under the progress bar, one mark for each 1 % of the
// course where runs of this stage and mode ended, the more runs the more opaque. Its content
// size is the strip (width given, kHeight high); no marks when no run ended yet.
class FallStrip : public pe::Node {
  public:
    static constexpr float kHeight = 4.0f;

    static std::unique_ptr<FallStrip> create(const FallMap& map, float width);
    // The marks shown (the buckets that hold a run).
    int getMarkCount() const { return marks_; }

  private:
    FallStrip() = default;
    int marks_ = 0;
};
