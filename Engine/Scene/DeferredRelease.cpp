#include "Engine/Scene/DeferredRelease.h"

#include "Engine/Scene/Node.h"

namespace pe {
namespace {

int& depth() {
    static int value = 0;
    return value;
}

std::vector<std::unique_ptr<Node>>& pool() {
    static std::vector<std::unique_ptr<Node>> nodes;
    return nodes;
}

}  // namespace

DeferredRelease::Scope::Scope() {
    ++depth();
}

DeferredRelease::Scope::~Scope() {
    if (--depth() == 0) {
        drain();
    }
}

void DeferredRelease::release(std::unique_ptr<Node> node) {
    if (!node) {
        return;
    }
    if (depth() > 0) {
        pool().push_back(std::move(node));
    }
    // Otherwise the node is destroyed here, when `node` goes out of scope.
}

bool DeferredRelease::isDeferring() {
    return depth() > 0;
}

std::size_t DeferredRelease::pendingCount() {
    return pool().size();
}

void DeferredRelease::drain() {
    // Destructors never remove nodes, but keep the loop robust against growth anyway.
    ++depth();
    while (!pool().empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(pool());
        batch.clear();
    }
    --depth();
}

}  // namespace pe
