#pragma once

#include "Engine/Scene/InstantAction.h"
#include "Engine/Scene/Node.h"

namespace pe {

// Shows or hides the target.
class VisibilityAction : public InstantAction {
  public:
    explicit VisibilityAction(bool visible) : visible_(visible) {}

  protected:
    void perform() override { getTarget()->setVisible(visible_); }

  private:
    bool visible_;
};

}  // namespace pe
