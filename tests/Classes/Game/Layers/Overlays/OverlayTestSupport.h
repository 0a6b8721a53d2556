#pragma once

#include "Engine/Scene/Node.h"
#include "Engine/Scene/TouchOneByOneListener.h"
#include "tests/support/GameSceneTest.h"

namespace overlay_test {

// A listener under the overlays that counts the touches reaching it (none should while a
// modal layer is shown).
class TouchCounter {
  public:
    explicit TouchCounter(pe::Node& parent) {
        auto node = pe::Node::create();
        auto listener = pe::TouchOneByOneListener::create();
        listener->onTouchBegan = [this](const pe::Touch&) {
            ++began;
            return true;
        };
        node->addEventListener(std::move(listener));
        parent.addChild(std::move(node), -10);
    }
    int began = 0;
};

// The centre of a node on the screen.
inline Point2D screenCentre(const pe::Node& node) {
    const Size2D s = node.getContentSize();
    return node.convertToWorldSpace(Point2D(s.width / 2.0f, s.height / 2.0f));
}

}  // namespace overlay_test
