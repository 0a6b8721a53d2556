#pragma once

#include <memory>

#include "Engine/Scene/Node.h"

namespace pe {

// A full-screen node: its content size is the visible size, also after the visible size
// changes, until a size of its own is set; anchor at the bottom-left corner, so its position
// is its corner.
class Layer : public Node {
  public:
    static std::unique_ptr<Layer> create();
    Layer();

    // A size of its own: the layer no longer follows the visible size.
    void setContentSize(const Size2D& size) override;
    bool followsVisibleSize() const { return followsVisibleSize_; }
    void onVisibleSizeChanged(const Size2D& visible) override;

  private:
    bool followsVisibleSize_ = true;
};

}  // namespace pe
