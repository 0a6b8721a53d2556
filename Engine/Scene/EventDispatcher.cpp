/*
 * Delivers touches and keys to the listeners of the running scene's nodes, front to back. Each
 * dispatch walks the tree in drawing order into order_, then goes through it backwards, so what is
 * drawn last is asked first. Touches make two passes: one-by-one listeners may claim and swallow
 * single touches, then the all-at-once listeners get the rest as one batch. Handlers may change
 * the tree, so a DeferredRelease scope keeps removed nodes in memory and canReceive is asked again
 * before each listener.
 */
#include "Engine/Scene/EventDispatcher.h"

#include "Engine/Scene/DeferredRelease.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TouchAllAtOnceListener.h"
#include "Engine/Scene/TouchOneByOneListener.h"

namespace pe {
namespace {

// Removed nodes and listeners can still be in the lists being walked, so this check is what keeps
// events from them.
bool canReceive(const EventListener& l) {
    const Node* owner = l.getOwner();
    return l.isEnabled() && !l.isRemoved() && owner != nullptr && owner->isRunning() &&
           !owner->isPaused();
}

}  // namespace

void EventDispatcher::collect(Node* root) {
    order_.clear();
    if (root != nullptr) {
        collectFrom(root);
    }
}

// Relies on the children being sorted by z order. With children at -1, 0 and 2 the order is -1,
// the node itself, 0, 2, so events reach 2 first and -1 last. Nodes without listeners are left
// out, but their children are still visited.
void EventDispatcher::collectFrom(Node* node) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectFrom(children[i].get());
    }
    if (!node->getEventListeners().empty()) {
        order_.push_back(node);
    }
    for (; i < children.size(); ++i) {
        collectFrom(children[i].get());
    }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch>& touches) {
    if (!enabled_ || touches.empty()) {
        return;
    }
    DeferredRelease::Scope scope;
    collect(Director::getInstance().getRunningScene());
    // Nodes collected now stay in memory for the whole dispatch (removal is deferred).
    const std::vector<Node*> nodes = order_;

    std::vector<Touch> unswallowed;
    unswallowed.reserve(touches.size());
    for (const Touch& touch : touches) {
        bool swallowed = false;
        for (auto n = nodes.rbegin(); n != nodes.rend() && !swallowed; ++n) {
            const auto& listeners = (*n)->getEventListeners();
            // Walked by index with the size read again each time, since a handler may add a
            // listener to this node and so invalidate iterators.
            for (std::size_t k = 0; k < listeners.size() && !swallowed; ++k) {
                if (listeners[k]->getKind() != EventListener::Kind::TouchOneByOne ||
                    !canReceive(*listeners[k])) {
                    continue;
                }
                auto& l = static_cast<TouchOneByOneListener&>(*listeners[k]);
                bool claimedHere = false;
                if (phase == TouchPhase::Began) {
                    if (l.onTouchBegan && l.onTouchBegan(touch)) {
                        // The claim ties the touch id to this listener: later phases of the touch
                        // go only to listeners that claimed it at the start.
                        l.claim(touch.id);
                        claimedHere = true;
                    }
                } else if (l.hasClaimed(touch.id)) {
                    claimedHere = true;
                    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                        // Released before the handler runs, so the claim ends even when no handler
                        // is set.
                        l.release(touch.id);
                    }
                    if (phase == TouchPhase::Moved && l.onTouchMoved) {
                        l.onTouchMoved(touch);
                    } else if (phase == TouchPhase::Ended && l.onTouchEnded) {
                        l.onTouchEnded(touch);
                    } else if (phase == TouchPhase::Cancelled && l.onTouchCancelled) {
                        l.onTouchCancelled(touch);
                    }
                }
                // A claim without swallowing lets the touch travel on, so several listeners can
                // follow the same finger. Swallowing stops both loops and also keeps the touch
                // from the second pass.
                if (claimedHere && l.isSwallowTouches()) {
                    swallowed = true;
                }
            }
        }
        if (!swallowed) {
            unswallowed.push_back(touch);
        }
    }
    if (unswallowed.empty()) {
        return;
    }
    // Nothing is swallowed in this pass: if one of three touches was swallowed above, each
    // listener here gets one call with the other two.
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        const auto& listeners = (*n)->getEventListeners();
        for (std::size_t k = 0; k < listeners.size(); ++k) {
            if (listeners[k]->getKind() != EventListener::Kind::TouchAllAtOnce ||
                !canReceive(*listeners[k])) {
                continue;
            }
            auto& l = static_cast<TouchAllAtOnceListener&>(*listeners[k]);
            const TouchAllAtOnceListener::Handler* handler = nullptr;
            switch (phase) {
                case TouchPhase::Began:
                    handler = &l.onTouchesBegan;
                    break;
                case TouchPhase::Moved:
                    handler = &l.onTouchesMoved;
                    break;
                case TouchPhase::Ended:
                    handler = &l.onTouchesEnded;
                    break;
                case TouchPhase::Cancelled:
                    handler = &l.onTouchesCancelled;
                    break;
            }
            if (*handler) {
                (*handler)(unswallowed);
            }
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) {
        return;
    }
    DeferredRelease::Scope scope;
    collect(Director::getInstance().getRunningScene());
    const std::vector<Node*> nodes = order_;
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        const auto& listeners = (*n)->getEventListeners();
        for (std::size_t k = 0; k < listeners.size(); ++k) {
            if (listeners[k]->getKind() != EventListener::Kind::Keyboard ||
                !canReceive(*listeners[k])) {
                continue;
            }
            auto& l = static_cast<KeyboardListener&>(*listeners[k]);
            auto& handler = pressed ? l.onKeyPressed : l.onKeyReleased;
            if (handler) {
                handler(key);
            }
            // Holds for presses and releases alike, even when the listener has no handler for this
            // one: the key goes no further.
            if (l.swallowsKeys) {
                return;
            }
        }
    }
}

}  // namespace pe
