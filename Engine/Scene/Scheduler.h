#pragma once

#include <vector>

namespace pe {

class Node;

// The frame update: steps the actions, then the scheduled calls, of every running node that
// has any, in the order the nodes first got work. Work added during an update starts in the
// next one. Nodes removed during the update are destroyed when it ends.
class Scheduler {
  public:
    void update(float dt);

    // Used by Node when it enters or leaves the running scene, or gets work.
    void track(Node* node);
    void untrack(Node* node);

    // Sum of all dt given to update, in seconds.
    double getElapsedTime() const { return elapsed_; }
    std::size_t getTrackedCount() const;
    // Seconds until an update would change anything: the soonest Node::getSecondsUntilWork of
    // the running, unpaused nodes (infinity when nothing waits).
    double getSecondsUntilWork() const;

  private:
    void compact();

    std::vector<Node*> nodes_;
    double elapsed_ = 0.0;
    bool updating_ = false;
};

}  // namespace pe
