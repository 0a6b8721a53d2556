#pragma once

#include <memory>
#include <vector>

namespace pe {

class Node;

// Keeps nodes removed during a step (frame update, event dispatch, scene switch) alive until
// the outermost step ends, so a node can remove itself from inside its own action, callback
// or touch handler. Outside any step a removed node is destroyed at once.
class DeferredRelease {
  public:
    // Marks a step; steps nest and the pool drains when the outermost one ends.
    class Scope {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static void release(std::unique_ptr<Node> node);
    static bool isDeferring();
    static std::size_t pendingCount();

  private:
    static void drain();
};

}  // namespace pe
