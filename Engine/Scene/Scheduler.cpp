/*
 * Steps tracked nodes in two passes over one list of raw pointers. Each tracked node stores its
 * own index in schedulerSlot, so untrack finds its entry without searching. During an update,
 * removal only blanks the entry, which keeps the loop indices valid; compact closes the gaps
 * afterwards.
 */
#include "Engine/Scene/Scheduler.h"

#include <algorithm>
#include <limits>

#include "Engine/Scene/DeferredRelease.h"
#include "Engine/Scene/Node.h"

namespace pe {

void Scheduler::update(float dt) {
    DeferredRelease::Scope scope;
    elapsed_ += dt;
    updating_ = true;
    // Fixed for both passes, so nodes appended by a callback wait for the next update.
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = nodes_[i];
        if (node != nullptr && !node->isPaused()) {
            node->stepActions(dt);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Read again, since an action may have untracked or paused this node.
        Node* node = nodes_[i];
        if (node != nullptr && !node->isPaused()) {
            node->stepScheduledCalls(dt);
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::track(Node* node) {
    if (node->schedulerSlot >= 0) {
        return;
    }
    node->schedulerSlot = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
}

void Scheduler::untrack(Node* node) {
    if (node->schedulerSlot < 0) {
        return;
    }
    nodes_[static_cast<std::size_t>(node->schedulerSlot)] = nullptr;
    node->schedulerSlot = -1;
    if (!updating_) {
        compact();
    }
}

std::size_t Scheduler::getTrackedCount() const {
    std::size_t n = 0;
    for (const Node* node : nodes_) {
        n += node != nullptr ? 1 : 0;
    }
    return n;
}

double Scheduler::getSecondsUntilWork() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Node* node : nodes_) {
        if (node != nullptr && !node->isPaused()) {
            soonest = std::min(soonest, node->getSecondsUntilWork());
        }
    }
    return soonest;
}

// Packs the list in place, keeping order: [A, null, B] becomes [A, B] and B's slot goes from 2 to
// 1. Nodes without work get slot -1, so a later track appends them again.
void Scheduler::compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node* node = nodes_[i];
        if (node == nullptr) {
            continue;
        }
        if (!node->hasWork()) {
            node->schedulerSlot = -1;
            continue;
        }
        node->schedulerSlot = static_cast<int>(out);
        nodes_[out++] = node;
    }
    nodes_.resize(out);
}

}  // namespace pe
