/*
 * Implements the scene tree: a node owns its children sorted by z-order, then arrival, and passes
 * enter, exit and resize calls down to them. Actions and scheduled calls sit in per-node lists,
 * and a running node with such work registers with the director's scheduler, which schedulerSlot
 * records. Callbacks may change the lists being stepped, so entries are first cancelled and only
 * erased once the outermost step has returned. Setters mark the transform dirty, and visit later
 * recomputes world transforms and draws in child order.
 */
#include "Engine/Scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Engine/Base/Log.h"
#include "Engine/Scene/Action.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/DeferredRelease.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/EventListener.h"

namespace pe {
namespace {

// One counter serves all nodes, so a later arrival has a larger number and equal z-orders still
// have a strict order.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}

}  // namespace

std::unique_ptr<Node> Node::create() {
    return std::make_unique<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A slot of zero or more means the scheduler still lists this node, so it must be taken out
    // before the memory goes.
    if (schedulerSlot >= 0) {
        scheduler().untrack(this);
    }
    // Children go with their parent; clear their back pointers first so none of them
    // reaches a half-destroyed parent.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

// ---------------------------------------------------------------- tree

void Node::attachChild(std::unique_ptr<Node> child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    if (child->parent_ != nullptr) {
        platformLogError("Node::addChild: the child already has a parent");
        return;
    }
    Node* raw = child.get();
    // These fields must be set before insertSorted, which reads the z-order and arrival to find
    // the place.
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    raw->tag_ = tag;
    raw->arrival_ = nextArrival();
    raw->transformDirty_ = true;
    insertSorted(std::move(child));
    if (running_) {
        raw->onEnter();
        // A child that arrives while its scene is still fading in is told when the fade ends,
        // with the rest of the tree; one that arrives later is told at once.
        if (raw->parent_ == this && raw->running_ && transitionFinished_) {
            raw->onEnterTransitionDidFinish();
        }
    }
}

// Finds the first child that sorts after the pair (z, arrival) and inserts before it. With
// children at z 0, 0 and 5, a newcomer at z 0 lands at index 2, above its equals and below the 5.
void Node::insertSorted(std::unique_ptr<Node> child) {
    const int z = child->zOrder_;
    const std::uint64_t arrival = child->arrival_;
    auto at =
        std::upper_bound(children_.begin(), children_.end(), std::make_pair(z, arrival),
                         [](const std::pair<int, std::uint64_t>& key, const auto& node) {
                             return key.first < node->zOrder_ ||
                                    (key.first == node->zOrder_ && key.second < node->arrival_);
                         });
    children_.insert(at, std::move(child));
}

void Node::removeChild(Node* child) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    // The exit callbacks run while the child is still linked, so they can reach its parent and
    // siblings.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    child->cleanup();
    // The exit callbacks may have reordered or removed children: look it up afresh.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    // Handed over instead of destroyed on the spot, because the child may be the node whose
    // callback is running: stepScheduledCalls, for one, reads running_ after a callback that may
    // have removed its node.
    DeferredRelease::release(std::move(owned));
}

void Node::removeChildByTag(int tag) {
    removeChild(getChildByTag(tag));
}

void Node::removeAllChildren() {
    // The list is read again on each round, so children that exit callbacks add or remove are
    // taken into account.
    while (!children_.empty()) {
        removeChild(children_.back().get());
    }
}

void Node::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(this);
    }
}

// Searches direct children only and returns the first match in drawing order, so with duplicate
// tags the lowest one wins.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

// Moves the node within its parent's list without any exit or enter call. The fresh arrival number
// puts it above siblings of the same z even if z is unchanged: with A and B both at 0, setting A
// to 0 again gives B, A.
void Node::setLocalZOrder(int zOrder) {
    if (parent_ == nullptr) {
        zOrder_ = zOrder;
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    zOrder_ = zOrder;
    arrival_ = nextArrival();
    parent_->insertSorted(std::move(self));
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Point2D& p) {
    // An unchanged value leaves the transform clean, which spares the next visit from recomputing
    // this node and its whole subtree.
    if (!(p == position_)) {
        position_ = p;
        transformDirty_ = true;
    }
}

void Node::setAnchorPoint(const Point2D& anchor) {
    if (!(anchor == anchor_)) {
        anchor_ = anchor;
        transformDirty_ = true;
    }
}

// The size affects the transform because the anchor is a fraction of it.
void Node::setContentSize(const Size2D& size) {
    if (!(size == contentSize_)) {
        contentSize_ = size;
        transformDirty_ = true;
    }
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    if (sx != scaleX_ || sy != scaleY_) {
        scaleX_ = sx;
        scaleY_ = sy;
        transformDirty_ = true;
    }
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    if (degrees != rotation_) {
        rotation_ = degrees;
        // Sine and cosine are cached here because getNodeToParentTransform needs them far more
        // often than the angle changes. An angle of zero gets exact values with no trigonometry.
        cosRotation_ = 1.0f;
        sinRotation_ = 0.0f;
        if (rotation_ != 0.0f) {
            const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
            cosRotation_ = static_cast<float>(std::cos(rad));
            sinRotation_ = static_cast<float>(std::sin(rad));
        }
        transformDirty_ = true;
    }
}

// Scales, rotates, then shifts so that the anchor point lands on position_. Example: size 100 x
// 50, anchor (0.5, 0.5), position (200, 100), no rotation and scale 1 give tx = 200 - 50 = 150 and
// ty = 100 - 25 = 75.
AffineTransform Node::getNodeToParentTransform() const {
    const float cosR = cosRotation_;
    const float sinR = sinRotation_;
    // Clockwise rotation in a y-up space.
    AffineTransform t;
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

// Multiplies the local transforms up to the root from the current fields. It does not use world_,
// which only visit refreshes and which can lag behind the setters.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Point2D Node::convertToNodeSpace(const Point2D& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Point2D Node::convertToWorldSpace(const Point2D& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The box is in the parent's space and covers this node's content size, not its children. All four
// corners are needed because rotation or a negative scale can make any of them the extreme: 100 x
// 50 turned by 90 degrees gives a box of 50 x 100.
Rect2D Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentTransform();
    const Point2D corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                                t.apply({0, contentSize_.height}),
                                t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point2D& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect2D(minX, minY, maxX - minX, maxY - minY);
}

// ---------------------------------------------------------------- colour

std::uint8_t Node::getDisplayedOpacity() const {
    std::uint8_t value = opacity_;
    for (const Node* p = parent_; p != nullptr && p->cascadeOpacity_; p = p->parent_) {
        value = mulChannel(value, p->opacity_);
    }
    return value;
}

Rgb8 Node::getDisplayedColor() const {
    Rgb8 value = color_;
    for (const Node* p = parent_; p != nullptr && p->cascadeColor_; p = p->parent_) {
        value = Rgb8(mulChannel(value.r, p->color_.r), mulChannel(value.g, p->color_.g),
                     mulChannel(value.b, p->color_.b));
    }
    return value;
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    // Set before anything else: trackIfNeeded accepts only running nodes, and a child attached by
    // a callback further down must be entered by attachChild.
    running_ = true;
    trackIfNeeded();
    // The walk uses a copy because onEnter callbacks may add or remove children. The checks below
    // skip a child that has left or that attachChild has already entered.
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) {
        snapshot.push_back(child.get());
    }
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set first so that a running child attached during this walk is told by attachChild; the flag
    // test below keeps a child from being told twice.
    transitionFinished_ = true;
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) {
        snapshot.push_back(child.get());
    }
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_ && !child->transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) {
        snapshot.push_back(child.get());
    }
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) {
            child->onExitTransitionDidStart();
        }
    }
}

// Unlike the enter and exit walks this does not ask whether a child is running, so children
// outside the running scene are resized too.
void Node::onVisibleSizeChanged(const Size2D& visible) {
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) {
        snapshot.push_back(child.get());
    }
    for (Node* child : snapshot) {
        if (child->parent_ == this) {
            child->onVisibleSizeChanged(visible);
        }
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child attached by an exit callback is not entered,
    // and stepScheduledCalls stops after the callback that caused the exit. Actions and calls stay
    // listed; onEnter tracks the node again if they remain.
    running_ = false;
    transitionFinished_ = false;
    if (schedulerSlot >= 0) {
        scheduler().untrack(this);
    }
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& child : children_) {
        snapshot.push_back(child.get());
    }
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

// Called wherever work is added or the node enters. The slot test keeps a node from being tracked
// twice.
void Node::trackIfNeeded() {
    if (running_ && hasWork() && schedulerSlot < 0) {
        scheduler().track(this);
    }
}

// ---------------------------------------------------------------- actions

void Node::ActionRelease::operator()(Action* action) const {
    // Entries made by runAction own their action; those made by runKeptAction only borrow one that
    // kept_ owns, so deleting it here would free it twice.
    if (owned) {
        delete action;
    }
}

// Takes ownership and starts the action at once. The returned pointer is good only until the
// action is done or cancelled and compactActions erases it, so it should not be held beyond that.
Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        return nullptr;
    }
    Action* raw = action.release();
    raw->startWithTarget(this);
    actions_.emplace_back(raw, ActionRelease{true});
    trackIfNeeded();
    return raw;
}

// Stores an action for repeated use through runKeptAction: kept_ owns it, so finishing a run does
// not destroy it.
Action* Node::keepAction(std::unique_ptr<Action> action) {
    if (!action) {
        return nullptr;
    }
    kept_.push_back(std::move(action));
    // Room for every kept action to run at once, so starting one later allocates nothing.
    actions_.reserve(actions_.size() + kept_.size());
    return kept_.back().get();
}

Action* Node::runKeptAction(Action* kept) {
    const bool ours =
        std::any_of(kept_.begin(), kept_.end(), [kept](const auto& k) { return k.get() == kept; });
    if (kept == nullptr || !ours) {
        return nullptr;
    }
    // An earlier run still listed (even cancelled, while the list is being stepped) must not
    // be stepped again: it is the same object.
    for (auto& entry : actions_) {
        if (entry.get() == kept) {
            // Emptied, not erased, because stepActions may be indexing this list. The null entry
            // is skipped by the other loops and swept by compactActions.
            entry.release();
        }
    }
    kept->startWithTarget(this);
    actions_.emplace_back(kept, ActionRelease{false});
    trackIfNeeded();
    return kept;
}

void Node::stopAllActions() {
    for (auto& a : actions_) {
        if (a) {
            a->cancel();
        }
    }
    compactActions();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_) {
        if (a && a.get() == action) {
            a->cancel();
        }
    }
    compactActions();
}

// Cancels at most one action, the earliest listed that matches and is not yet cancelled; others
// with the same tag go on.
void Node::stopActionByTag(int tag) {
    for (auto& a : actions_) {
        if (a && a->getTag() == tag && !a->isCancelled()) {
            a->cancel();
            break;
        }
    }
    compactActions();
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_) {
        if (a && a->getTag() == tag && !a->isCancelled() && !a->isDone()) {
            return a.get();
        }
    }
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& a : actions_) {
        n += (a && !a->isCancelled() && !a->isDone()) ? 1 : 0;
    }
    return n;
}

// Tells how long the node can stay idle: 0 while an action runs, infinity when nothing is pending,
// otherwise the shortest wait among the calls. A call with interval 2.0 and 1.5 elapsed leaves
// 0.5; an overdue one counts as 0, not as negative.
double Node::getSecondsUntilWork() const {
    if (getNumberOfRunningActions() > 0) {
        return 0.0;
    }
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& call : calls_) {
        if (call->cancelled) {
            continue;
        }
        const double left = call->step.getInterval() - call->step.getElapsed();
        soonest = std::min(soonest, std::max(0.0, left));
    }
    return soonest;
}

void Node::stepActions(float dt) {
    // A counter rather than a flag, so a nested step does not let compactActions erase entries the
    // outer loop still has to visit.
    ++steppingActions_;
    // The count is fixed up front, so an action started by another one gets its first step in the
    // next pass. Access is by index because such an addition can reallocate the vector.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Action* a = actions_[i].get();
        if (a != nullptr && !a->isCancelled() && !a->isDone()) {
            a->step(dt);
        }
    }
    --steppingActions_;
    compactActions();
}

void Node::compactActions() {
    if (steppingActions_ > 0) {
        return;  // erased when the outermost step returns
    }
    std::erase_if(actions_, [](const auto& a) { return !a || a->isCancelled() || a->isDone(); });
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleCall(std::function<void(float)> callback, double interval, bool once,
                        const std::string& key) {
    // A key names at most one live call: scheduling it again replaces the old call and starts its
    // timing afresh. The old one is only marked, since it may be the callback now running.
    for (auto& call : calls_) {
        if (call->key == key && !call->cancelled) {
            call->cancelled = true;
        }
    }
    auto call = std::make_unique<ScheduledCall>();
    call->key = key;
    call->callback = std::move(callback);
    call->step = IntervalStep(interval);
    call->once = once;
    calls_.push_back(std::move(call));
    compactCalls();
    trackIfNeeded();
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduleCall(std::move(callback), interval, false, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduleCall(std::move(callback), delay, true, key);
}

void Node::unschedule(const std::string& key) {
    for (auto& call : calls_) {
        if (call->key == key) {
            call->cancelled = true;
        }
    }
    compactCalls();
}

void Node::unscheduleAllCallbacks() {
    for (auto& call : calls_) {
        call->cancelled = true;
    }
    compactCalls();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&key](const auto& c) { return c->key == key && !c->cancelled; });
}

// The key "update" is an ordinary one, so a call scheduled under that name by other code replaces
// this one, and the reverse.
void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0.0f, "update");
}

void Node::unscheduleUpdate() {
    unschedule("update");
}

void Node::update(float) {}

void Node::stepScheduledCalls(float dt) {
    ++steppingCalls_;
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives additions made by the callback: each call is its own heap object,
        // and compactCalls erases nothing while a step is under way.
        ScheduledCall& call = *calls_[i];
        if (call.cancelled) {
            continue;
        }
        float arg = 0.0f;
        if (!call.step.advance(dt, arg)) {
            continue;
        }
        // Marked before the callback runs, so inside it isScheduled already reports false for this
        // key.
        if (call.once) {
            call.cancelled = true;
        }
        call.callback(arg);
        if (!running_) {
            break;  // removed by its own callback: nothing more of it runs
        }
    }
    --steppingCalls_;
    compactCalls();
}

void Node::compactCalls() {
    // Erasing now could destroy the std::function that is executing.
    if (steppingCalls_ > 0) {
        return;
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

// Cancels work in the whole subtree, running or not. Actions in kept_ stay owned by their node and
// only their current runs end.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : children_) {
        child->cleanup();
    }
}

// ---------------------------------------------------------------- events

EventListener* Node::addEventListener(std::unique_ptr<EventListener> listener) {
    if (!listener) {
        return nullptr;
    }
    if (!DeferredRelease::isDeferring()) {
        // Outside a dispatch no one holds a removed listener: drop them now.
        std::erase_if(listeners_, [](const auto& l) { return l->isRemoved(); });
    }
    listener->setOwner(this);
    listeners_.push_back(std::move(listener));
    return listeners_.back().get();
}

// The marked listener is freed by a later addEventListener outside a dispatch, or together with
// its node.
void Node::removeEventListener(EventListener* listener) {
    // Only marked: a dispatch may be walking this list right now.
    for (auto& l : listeners_) {
        if (l.get() == listener) {
            l->markRemoved();
        }
    }
}

// ---------------------------------------------------------------- drawing

void Node::visit(RenderQueue& queue, const AffineTransform& parentWorld, bool parentDirty,
                 const Rgb8& inheritedColor, std::uint8_t inheritedOpacity) {
    // A hidden node skips its whole subtree. The parent clears its own dirty flag in this same
    // pass, so its change has to be remembered here.
    if (!visible_) {
        if (parentDirty) {
            transformDirty_ = true;  // catch up when shown again
        }
        return;
    }
    // The result is passed down as parentDirty, so moving one node refreshes all visible
    // descendants, while an unmoved branch reuses its stored world_.
    const bool dirty = parentDirty || transformDirty_;
    if (dirty) {
        world_ = parentWorld * getNodeToParentTransform();
        transformDirty_ = false;
        ++EngineStats::get().transformRecomputes;
    }
    // Colour and opacity are recomputed on every visit, so their setters need not mark the
    // transform dirty.
    displayedColor_ =
        Rgb8(mulChannel(color_.r, inheritedColor.r), mulChannel(color_.g, inheritedColor.g),
             mulChannel(color_.b, inheritedColor.b));
    displayedOpacity_ = mulChannel(opacity_, inheritedOpacity);
    const Rgb8 passColor = cascadeColor_ ? displayedColor_ : Rgb8();
    // Without cascade the children start from full opacity, whatever this node or its ancestors
    // have.
    const std::uint8_t passOpacity = cascadeOpacity_ ? displayedOpacity_ : 255;

    // The begin and end hooks enclose the node's own drawing as well as the children on both sides
    // of it.
    if (wrapsChildren_) {
        beginChildren(queue);
    }
    // The list is sorted, so one index splits it: children with negative z are drawn behind the
    // node, the rest in front. With z -1, 0 and 3 the order is -1, the node, 0, 3. The size is
    // read once, so drawing code must not add or remove children.
    std::size_t i = 0;
    const std::size_t n = children_.size();
    for (; i < n && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(queue, world_, dirty, passColor, passOpacity);
    }
    draw(queue, dirty);
    for (; i < n; ++i) {
        children_[i]->visit(queue, world_, dirty, passColor, passOpacity);
    }
    if (wrapsChildren_) {
        endChildren(queue, dirty);
    }
}

// Empty hooks for subclasses; visit calls this and endChildren only when wrapsChildren_ is set.
void Node::beginChildren(RenderQueue&) {}

void Node::endChildren(RenderQueue&, bool) {}

void Node::draw(RenderQueue&, bool) {}

}  // namespace pe
