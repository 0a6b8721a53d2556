#pragma once
// The screen object of the running scene, as the flow and screen tests find it: each screen is
// the one child of its scene, tagged with the screen's tag.

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"

namespace game::test {

// The screen tagged `tag` in the running scene (nullptr during a fade or when absent).
template <class T = pe::Node>
T* runningScreen(int tag) {
    pe::Scene* running = pe::Director::getInstance().getRunningScene();
    if (running == nullptr || running->isTransition()) {
        return nullptr;
    }
    return running->getChildByTag<T>(tag);
}

// The tag of the one screen object of the running scene (-1 during a fade or if none).
inline int runningScreenTag() {
    pe::Scene* running = pe::Director::getInstance().getRunningScene();
    if (running == nullptr || running->isTransition() || running->getChildren().empty()) {
        return -1;
    }
    return running->getChildren().front()->getTag();
}

// The centre of a node in design units (world space), for tapping it.
inline Point2D centreOf(const pe::Node* node) {
    const Size2D size = node->getContentSize();
    return node->convertToWorldSpace(Point2D(size.width / 2.0f, size.height / 2.0f));
}

}  // namespace game::test
