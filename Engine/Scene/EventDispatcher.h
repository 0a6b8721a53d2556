#pragma once

#include <vector>

#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Touch.h"

namespace pe {

class Node;

// Delivers touches and keys to the listeners of the running scene, topmost node first (the
// reverse of drawing order). One-by-one listeners see each touch first; all-at-once listeners
// then get the touches nobody swallowed. A listener whose node left the scene, or whose node
// is paused, gets nothing. Disabled while a scene transition runs.
class EventDispatcher {
  public:
    void dispatchTouches(TouchPhase phase, const std::vector<Touch>& touches);
    void dispatchKey(KeyCode key, bool pressed);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  private:
    void collect(Node* root);
    void collectFrom(Node* node);

    std::vector<Node*> order_;  // nodes with listeners, in drawing order
    bool enabled_ = true;
};

}  // namespace pe
