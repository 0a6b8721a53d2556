#pragma once

#include <memory>

#include "Engine/Scene/Node.h"

namespace pe {

// A full-screen node: its content size is the visible size when made; anchor at the
// bottom-left corner, so its position is its corner.
class Layer : public Node {
  public:
    static std::unique_ptr<Layer> create();
    Layer();
};

}  // namespace pe
