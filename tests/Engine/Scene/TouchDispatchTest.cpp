/*
 * Checks which listeners hear a touch or a key, and in what order. The fixture's helpers add nodes
 * whose listeners write short entries such as "high:b0" to log_; a test then sends events straight
 * to the Director's dispatcher and compares the whole log, so an extra call fails as surely as a
 * missing one. Order follows drawing, topmost first. The handlers ignore the touch position, so
 * the coordinates in the tests decide nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/TouchAllAtOnceListener.h"
#include "Engine/Scene/TouchOneByOneListener.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

Touch touchAt(int id, float x, float y) {
    Touch t;
    t.id = id;
    // All three points are equal, so the touch carries no movement, even when it is sent as a
    // move.
    t.location = t.previousLocation = t.startLocation = Point2D(x, y);
    return t;
}

void send(TouchPhase phase, std::vector<Touch> touches) {
    // The whole list goes out as one event, which is what lets a test see several touches arrive
    // together.
    Director::getInstance().getEventDispatcher().dispatchTouches(phase, touches);
}

class TouchDispatch : public SceneTest {
  protected:
    // A node with a one-by-one listener that logs "<name>:<phase><id>" and claims when told.
    Node* addOneByOne(Node* parent, const std::string& name, int z, bool claims, bool swallows) {
        Node* node = parent->addChild(Node::create(), z);
        auto l = TouchOneByOneListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](const Touch& t) {
            log_.push_back(name + ":b" + std::to_string(t.id));
            // The result is the claim: after true the listener also gets the moves and the end of
            // this touch, after false it gets neither.
            return claims;
        };
        l->onTouchMoved = [this, name](const Touch& t) {
            log_.push_back(name + ":m" + std::to_string(t.id));
        };
        l->onTouchEnded = [this, name](const Touch& t) {
            log_.push_back(name + ":e" + std::to_string(t.id));
        };
        // The node takes over the listener, so it goes when the node goes.
        node->addEventListener(std::move(l));
        return node;
    }
    Node* addAllAtOnce(Node* parent, const std::string& name, int z) {
        Node* node = parent->addChild(Node::create(), z);
        auto l = TouchAllAtOnceListener::create();
        // Makes one handler per phase. A handler joins the ids of its list into one entry, so
        // touches 0 and 1 arriving together read "input:B01", while two separate calls would leave
        // two entries.
        auto logList = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch>& touches) {
                std::string line = name + ":" + phase;
                for (const Touch& t : touches) {
                    line += std::to_string(t.id);
                }
                log_.push_back(line);
            };
        };
        l->onTouchesBegan = logList("B");
        l->onTouchesMoved = logList("M");
        l->onTouchesEnded = logList("E");
        node->addEventListener(std::move(l));
        return node;
    }
    std::vector<std::string> log_;
};

TEST_F(TouchDispatch, TopmostFirstThenLower) {
    addOneByOne(scene_, "low", 1, false, false);
    addOneByOne(scene_, "high", 5, false, false);
    Node* mid = addOneByOne(scene_, "mid", 3, false, false);
    // Its z-order of 0 counts only among the children of mid. It is still asked before mid, and
    // both come before low at z 1.
    addOneByOne(mid, "midChild", 0, false, false);  // drawn above its parent
    send(TouchPhase::Began, {touchAt(0, 10, 10)});
    EXPECT_EQ(log_, (std::vector<std::string>{"high:b0", "midChild:b0", "mid:b0", "low:b0"}));
}

TEST_F(TouchDispatch, SwallowedTouchReachesNoOneBelow) {
    addOneByOne(scene_, "low", 1, true, false);
    addAllAtOnce(scene_, "input", 2);
    // Claims and swallows, so neither kind of listener below hears of the touch, in this phase or
    // in later ones, though low would have claimed it.
    addOneByOne(scene_, "modal", 9, true, true);
    send(TouchPhase::Began, {touchAt(0, 1, 1)});
    send(TouchPhase::Moved, {touchAt(0, 2, 2)});
    send(TouchPhase::Ended, {touchAt(0, 2, 2)});
    EXPECT_EQ(log_, (std::vector<std::string>{"modal:b0", "modal:m0", "modal:e0"}));
}

TEST_F(TouchDispatch, UnclaimedTouchGetsNoMovesOrEnds) {
    addOneByOne(scene_, "a", 1, false, false);
    // The handler returns false, so the later move and end of touch 3 leave no entry.
    send(TouchPhase::Began, {touchAt(3, 1, 1)});
    send(TouchPhase::Moved, {touchAt(3, 1, 1)});
    send(TouchPhase::Ended, {touchAt(3, 1, 1)});
    EXPECT_EQ(log_, (std::vector<std::string>{"a:b3"}));
}

TEST_F(TouchDispatch, AllAtOnceGetsEveryUnswallowedTouchInOneList) {
    addAllAtOnce(scene_, "input", 2);
    // Sits above input and takes both touches. With nothing left, input is not called at all, as
    // an empty list would have logged "input:B".
    addOneByOne(scene_, "button", 3, true, true);
    // The button claims (and swallows) only the first touch of the event... both here.
    send(TouchPhase::Began, {touchAt(0, 1, 1), touchAt(1, 5, 5)});
    EXPECT_EQ(log_, (std::vector<std::string>{"button:b0", "button:b1"}));
    log_.clear();
    // Takes both listeners away with their nodes, so the second half starts with input alone.
    scene_->removeAllChildren();
    addAllAtOnce(scene_, "input", 2);
    send(TouchPhase::Began, {touchAt(0, 1, 1), touchAt(1, 5, 5)});
    send(TouchPhase::Ended, {touchAt(1, 5, 5)});
    EXPECT_EQ(log_, (std::vector<std::string>{"input:B01", "input:E1"}));
}

TEST_F(TouchDispatch, ListenerGoesWithItsNode) {
    Node* gone = addOneByOne(scene_, "gone", 5, true, true);
    addOneByOne(scene_, "stays", 1, true, false);
    // The node is destroyed here and must not be used again. It would have swallowed the touch, so
    // "stays" hearing it shows that the listener has left the dispatcher.
    gone->removeFromParent();
    send(TouchPhase::Began, {touchAt(0, 1, 1)});
    EXPECT_EQ(log_, (std::vector<std::string>{"stays:b0"}));
}

TEST_F(TouchDispatch, NodeRemovingItselfInsideItsHandlerIsSafe) {
    Node* modal = scene_->addChild(Node::create(), 9);
    auto l = TouchOneByOneListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [modal, this](const Touch&) {
        // The handler goes on using its captures after this call, so the listener has to stay
        // alive until the handler returns.
        modal->removeFromParent();
        log_.push_back("closed");
        return true;
    };
    modal->addEventListener(std::move(l));
    addOneByOne(scene_, "below", 1, true, false);
    send(TouchPhase::Began, {touchAt(0, 1, 1)});
    // The first touch was claimed and swallowed although its node was being removed, so "below"
    // missed it. This second one finds the modal gone and gets through.
    send(TouchPhase::Began, {touchAt(1, 1, 1)});
    EXPECT_EQ(log_, (std::vector<std::string>{"closed", "below:b1"}));
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(TouchDispatch, PausedNodeAndDisabledListenerGetNothing) {
    Node* paused = addOneByOne(scene_, "paused", 2, false, false);
    paused->pause();
    Node* off = addOneByOne(scene_, "off", 3, false, false);
    // The cast holds because addOneByOne gave the node exactly one listener, of this type.
    static_cast<TouchOneByOneListener*>(off->getEventListeners()[0].get())->setEnabled(false);
    addOneByOne(scene_, "on", 1, false, false);
    send(TouchPhase::Began, {touchAt(0, 1, 1)});
    EXPECT_EQ(log_, (std::vector<std::string>{"on:b0"}));
}

TEST_F(TouchDispatch, KeysReachKeyboardListenersTopmostFirst) {
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second then converts to it.
    for (auto [name, z] : {std::pair<std::string, int>{"a", 1}, {"b", 2}}) {
        Node* n = scene_->addChild(Node::create(), z);
        auto k = KeyboardListener::create();
        // The capture makes a copy under the same name, since a structured binding cannot be
        // captured plainly in C++17. Each handler thus keeps its own name after the loop moves on.
        k->onKeyPressed = [this, name = name](KeyCode c) {
            log_.push_back(name + (c == KeyCode::Space ? ":space" : ":other"));
        };
        n->addEventListener(std::move(k));
    }
    Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::Space, true);
    // A release must not reach onKeyPressed, so it adds no entry to the log.
    Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::Space, false);
    // b has the higher z-order and comes first. Its handler returns nothing, and the key goes on
    // to a as well.
    EXPECT_EQ(log_, (std::vector<std::string>{"b:space", "a:space"}));
}

}  // namespace
}  // namespace pe::test
