#pragma once

namespace pe {

class Node;

// Base of the listeners a node owns. Listeners receive events while their node is in the
// running scene and not paused; priority follows the scene graph, topmost first.
class EventListener {
  public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };

    virtual ~EventListener() = default;
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getOwner() const { return owner_; }

    // Used by Node: a removed listener stays in memory until its node next compacts.
    void setOwner(Node* owner) { owner_ = owner; }
    void markRemoved() { removed_ = true; }
    bool isRemoved() const { return removed_; }

  protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

  private:
    Kind kind_;
    Node* owner_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
};

}  // namespace pe
