#pragma once

#include <memory>

#include "Classes/Game/Manager/DMBackDelegate.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"

class BackLayer;

// The scenery behind the course, driven by the run simulation: the current scenery (tag 1)
// drifts with time; when a border into another look enters the window, the incoming scenery
// (tag 2) is made just off the right edge, pulled left with the border, and replaces the
// current one when its left edge reaches the screen's left edge. Distances in design units.
class BackGroundsLayer : public pe::Layer, public DMBackDelegate {
  public:
    enum Tag : int {
        kCurrentTag = 1,
        kIncomingTag = 2,
    };

    // Shows the scenery of `look` (0..4); nullptr when initialisation fails.
    static std::unique_ptr<BackGroundsLayer> create(int look);

    using pe::Layer::update;
    // DMBackDelegate
    void update(float dt, float weight) override;
    void setNextLayer(int look) override;
    void moveLayers(float x) override;

    // Drops the current scenery and makes the incoming one current.
    void replaceFirstLayer();

    const Size2D& getScreenSize() const { return screenSize; }

  protected:
    BackGroundsLayer() = default;
    virtual bool init(int look);

  private:
    BackLayer* getCurrent() const;
    BackLayer* getIncoming() const;

    Size2D screenSize;
};
