#pragma once

#include <memory>
#include <string>

#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/Node.h"

class MeterSprite;
namespace pe {
class Label;
}

// The course-progress meter of the HUD: a bar (MeterSprite, tag 1) with a label above its
// right end (tag 2) reading, for example, "57%/100%". Percentages are 0..100 of the course.
// The run's updates only ever grow it: the bar moves in steps of at least a tenth of a percent
// and the label when the whole percentage grows (setPercentage resets both). A new node shows
// 0 on both.
class ProgressNode : public pe::Node {
  public:
    static constexpr int kMeterTag = 1;
    static constexpr int kLabelTag = 2;

    static std::unique_ptr<ProgressNode> create(const Rgb8& backTint, const Rgb8& barTint);

    // Sets bar and label at once (p clamped to 0..100; the label shows the whole part).
    void setPercentage(float percentage);
    // The run's progress: moves the bar and the label on only when p has grown enough.
    void updatePercentage(float percentage);
    // The bar's percentage; 0 without the meter.
    float getPercentage() const;

    // "57%/100%" for 57.
    static std::string percentText(int wholePercent);

  protected:
    ProgressNode() = default;
    virtual bool init(const Rgb8& backTint, const Rgb8& barTint);

  private:
    MeterSprite* meter() const;
    pe::Label* label() const;
};
