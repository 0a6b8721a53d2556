#pragma once

#include <memory>
#include <vector>

#include "Engine/Scene/Action.h"

namespace pe {

// Runs actions one after the other; time left over when one ends goes to the next, so a
// sequence of durations d1, d2 ends exactly at d1 + d2.
class SequenceAction : public Action {
  public:
    explicit SequenceAction(std::vector<std::unique_ptr<Action>> actions);
    float getDuration() const override;

  protected:
    void onStart() override;
    float onStep(float dt) override;

  private:
    std::vector<std::unique_ptr<Action>> actions_;
    std::size_t index_ = 0;
};

}  // namespace pe
