#pragma once

#include <memory>

#include "Engine/Scene/Node.h"

namespace pe {

// Draws its children only where its stencil is (or, inverted, only where it is not). The
// stencil is a node tree of its own, owned here, drawn in this node's space. With an alpha
// threshold below 1 a stencil pixel counts when its alpha is above the threshold and not at
// all otherwise; at 1 the stencil's alpha blends the edge.
class ClippingNode : public Node {
  public:
    static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr);
    ClippingNode();
    ~ClippingNode() override;

    void setStencil(std::unique_ptr<Node> stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 0..1
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;

  protected:
    void beginChildren(RenderQueue& queue) override;
    void endChildren(RenderQueue& queue, bool transformChanged) override;

  private:
    std::unique_ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace pe
