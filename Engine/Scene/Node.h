#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Base/Rgb8.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/AffineTransform.h"
#include "Engine/Scene/ScheduledCall.h"

namespace pe {

class Action;
class EventListener;
class RenderQueue;

// The element of the display tree. A parent owns its children; they draw in z-order, then in
// order of arrival (children of negative z-order before the parent itself). Geometry is in
// design units, y up; rotation in degrees, clockwise; the anchor is a fraction of the content
// size and is the point that `position` places and that rotation and scale turn about.
//
// Removing a node destroys it: at once outside a frame step, after the step inside one (see
// DeferredRelease), so a node may remove itself from its own action, callback or listener.
// Actions and scheduled callbacks run only while the node is in the running scene and not
// paused; removal stops them for good.
class Node {
  public:
    static constexpr int kNoTag = -1;

    static std::unique_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---
    // Adds and returns the child (nullptr when given none).
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0, int tag = kNoTag) {
        T* raw = child.get();
        attachChild(std::unique_ptr<Node>(std::move(child)), zOrder, tag);
        return raw;
    }
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent();
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Moves the node among its siblings; it counts as newly arrived within its new z-order.
    void setLocalZOrder(int zOrder);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry ---
    void setPosition(const Point2D& p);
    void setPosition(float x, float y) { setPosition(Point2D(x, y)); }
    void setPositionX(float x) { setPosition(Point2D(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point2D(position_.x, y)); }
    const Point2D& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Point2D& anchor);
    const Point2D& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size2D& size);
    const Size2D& getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x scale; both scales are the same unless set apart.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // The content rectangle in the parent's space (axis-aligned bounds after transform).
    Rect2D getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    // Computed afresh from the ancestors (usable between frames, e.g. for hit tests).
    AffineTransform getNodeToWorldTransform() const;
    Point2D convertToNodeSpace(const Point2D& worldPoint) const;
    Point2D convertToWorldSpace(const Point2D& nodePoint) const;

    // --- colour ---
    // Colour tints what the node draws (white: untinted); opacity 0..255. With cascade
    // enabled a node passes its displayed colour or opacity on to its children, which
    // multiply it with their own.
    virtual void setColor(const Rgb8& color) { color_ = color; }
    const Rgb8& getColor() const { return color_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Own value times what the ancestors cascade down.
    std::uint8_t getDisplayedOpacity() const;
    Rgb8 getDisplayedColor() const;

    // --- life cycle (overrides must call the base) ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // The visible size changed (a resized window, fullscreen, a rotated phone): lay this node
    // out again for `visible` (design units) by the rules it was built with. The director
    // calls it on the running scene; the base passes it on to every child, so an override
    // lays out its own children and calls the base.
    virtual void onVisibleSizeChanged(const Size2D& visible);

    // --- actions ---
    // Starts the action on this node now; it first advances in the next frame update.
    Action* runAction(std::unique_ptr<Action> action);
    // Keeps an action on this node for reuse and returns it; it lives as long as the node.
    // runKeptAction starts it (again) without allocating: what a node does over and over,
    // such as a runner's walk loop, is built once.
    Action* keepAction(std::unique_ptr<Action> action);
    // Starts a kept action of this node now, from its beginning; a run of it still going is
    // stopped first. It first advances in the next frame update. nullptr (nothing started)
    // for an action this node does not keep.
    Action* runKeptAction(Action* kept);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ---
    // Calls `callback` every `interval` seconds (every frame when <= 0) with the time since
    // the last call. A key already scheduled is replaced.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pausing stops this node's actions, scheduled calls and touch listeners (not its
    // children's); resuming continues them where they were.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stops every action and scheduled call of this node and its descendants.
    void cleanup();

    // --- events ---
    EventListener* addEventListener(std::unique_ptr<EventListener> listener);
    void removeEventListener(EventListener* listener);
    const std::vector<std::unique_ptr<EventListener>>& getEventListeners() const {
        return listeners_;
    }

    // --- drawing ---
    // Traverses the subtree into the queue. The world transform is recomputed only when this
    // node or an ancestor changed since the last traversal.
    void visit(RenderQueue& queue, const AffineTransform& parentWorld, bool parentDirty,
               const Rgb8& inheritedColor, std::uint8_t inheritedOpacity);
    // The world transform computed by the last traversal (design units).
    const AffineTransform& getWorldTransform() const { return world_; }
    // Appends what this node itself draws; transformChanged says the world transform moved.
    virtual void draw(RenderQueue& queue, bool transformChanged);

    // Used by the frame update.
    void stepActions(float dt);
    void stepScheduledCalls(float dt);
    bool hasWork() const { return !actions_.empty() || !calls_.empty(); }
    // Seconds until this node's next frame update changes anything: 0 with a running action
    // or a call every frame, else until its next timed call fires; infinity with neither.
    double getSecondsUntilWork() const;
    int schedulerSlot = -1;

  protected:
    void markTransformDirty() { transformDirty_ = true; }
    // Nodes that wrap their children's drawing (clipping) set this and get the two hooks
    // around the children and their own drawing.
    bool wrapsChildren_ = false;
    virtual void beginChildren(RenderQueue& queue);
    virtual void endChildren(RenderQueue& queue, bool transformChanged);
    Rgb8 displayedColor_;
    std::uint8_t displayedOpacity_ = 255;

  private:
    void attachChild(std::unique_ptr<Node> child, int zOrder, int tag);
    void insertSorted(std::unique_ptr<Node> child);
    void scheduleCall(std::function<void(float)> callback, double interval, bool once,
                      const std::string& key);
    void compactActions();
    void compactCalls();
    void trackIfNeeded();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;

    Point2D position_;
    Point2D anchor_;
    Size2D contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    // cos and sin of rotation_, computed when it is set (transforms are rebuilt every frame a
    // node moves; its rotation changes far less often).
    float cosRotation_ = 1.0f;
    float sinRotation_ = 0.0f;
    bool visible_ = true;
    bool transformDirty_ = true;
    AffineTransform world_;

    Rgb8 color_;
    std::uint8_t opacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;  // told of its scene's finished entry since onEnter
    bool paused_ = false;
    int steppingActions_ = 0;
    int steppingCalls_ = 0;
    // Running actions. An entry owns its action unless the action is kept; a kept action
    // restarted while an earlier run of it is still listed leaves a null entry behind, erased
    // with the cancelled and finished ones.
    struct ActionRelease {
        bool owned = true;
        void operator()(Action* action) const;
    };
    using RunningAction = std::unique_ptr<Action, ActionRelease>;
    std::vector<std::unique_ptr<Action>> kept_;  // outlives actions_, which may point into it
    std::vector<RunningAction> actions_;
    std::vector<std::unique_ptr<ScheduledCall>> calls_;
    std::vector<std::unique_ptr<EventListener>> listeners_;
};

}  // namespace pe
