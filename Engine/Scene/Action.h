#pragma once

#include <limits>

namespace pe {

class Node;

// Something a node does over time. An action is started on one target, then stepped with
// frame times; each step returns the part of the time it did not need because it finished
// within it, so the next action of a sequence starts exactly where this one ended. Stopping
// (cancelling) an action from inside its own step is safe: composites stop at once.
class Action {
  public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds to the target and rewinds to the beginning; a cancelled action runs again.
    void startWithTarget(Node* target);
    // Advances by dt seconds (>= 0); returns the unused time (0 unless it finished).
    float step(float dt);

    bool isDone() const { return done_; }
    void cancel() { cancelled_ = true; }
    // True when this action or a composite holding it was stopped.
    bool isCancelled() const;
    // Total length in seconds; 0 for instant actions, kForever for endless ones.
    virtual float getDuration() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Action() = default;
    virtual void onStart() {}
    // Does the work of step; calls finish() when done and returns the unused time.
    virtual float onStep(float dt) = 0;
    void finish() { done_ = true; }
    // Makes this action the holder of a child (for cancellation).
    void adopt(Action& child) { child.holder_ = this; }

  private:
    Node* target_ = nullptr;
    Action* holder_ = nullptr;
    int tag_ = -1;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace pe
