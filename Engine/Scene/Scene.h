#pragma once

#include <memory>

#include "Engine/Scene/Node.h"

namespace pe {

// The root of what the director shows: full screen (its content size follows the visible
// size), anchor at the bottom-left corner.
class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create();
    Scene();

    // Transition scenes answer true; the director hands them the outgoing scene.
    virtual bool isTransition() const { return false; }

    void onVisibleSizeChanged(const Size2D& visible) override;
};

}  // namespace pe
