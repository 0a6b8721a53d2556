/*
 * Takes the scene's content size from the director at construction, and resets it before Node
 * handles a visible-size change.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Scene/Director.h"

namespace pe {

std::unique_ptr<Scene> Scene::create() {
    return std::make_unique<Scene>();
}

Scene::Scene() {
    setContentSize(Director::getInstance().getVisibleSize());
}

void Scene::onVisibleSizeChanged(const Size2D& visible) {
    setContentSize(visible);
    Node::onVisibleSizeChanged(visible);
}

}  // namespace pe
