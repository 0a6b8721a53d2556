#pragma once

#include "Engine/Scene/InstantAction.h"
#include "Engine/Scene/Node.h"

namespace pe {

// Removes the target from its parent (it is destroyed after the current frame step).
class RemoveSelfAction : public InstantAction {
  protected:
    void perform() override { getTarget()->removeFromParent(); }
};

}  // namespace pe
