#pragma once

#include <memory>
#include <vector>

#include "Engine/Scene/Action.h"

namespace pe {

// Runs actions together; done when the longest is done.
class SpawnAction : public Action {
  public:
    explicit SpawnAction(std::vector<std::unique_ptr<Action>> actions);
    float getDuration() const override;

  protected:
    void onStart() override;
    float onStep(float dt) override;

  private:
    std::vector<std::unique_ptr<Action>> actions_;
};

}  // namespace pe
