#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "Engine/Base/Log.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Scene/Node.h"

// A record coordinate as a registry key: truncated toward zero to a whole number; NaN is 0 and
// values beyond the int range saturate (no undefined conversion).
inline int objectKey(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (value >= kLimit) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Display nodes of course objects of one kind by whole-number course position: x, then y. The
// nodes belong to the layer they were added to; the registry only finds them again, with two
// ordered-map lookups that allocate nothing. At most one node per position: a second one at a
// taken position replaces the first, which is removed from the layer (never left on screen
// unreachable) with an assertion report.
template <class T>
class ObjectRegistry {
  public:
    using Column = std::map<int, T*>;

    // Adds the node to `layer` with z-order and tag `zOrder` and records it under `at`.
    template <class U>
    U* insert(pe::Node& layer, std::unique_ptr<U> node, int zOrder, const Point2D& at) {
        if (!node) {
            return nullptr;
        }
        Column& column = columns_[objectKey(at.x)];
        const int keyY = objectKey(at.y);
        auto taken = column.find(keyY);
        if (taken != column.end()) {
            PLOVANTIS_ASSERT(false, "two objects of one kind at the same whole-number position");
            T* old = taken->second;
            column.erase(taken);
            layer.removeChild(old);
        }
        U* added = layer.addChild(std::move(node), zOrder, zOrder);
        column.emplace(keyY, added);
        return added;
    }

    // Removes the node recorded under `at` from `layer`, with clean-up; an emptied column goes
    // too. Nothing when there is none.
    void remove(pe::Node& layer, const Point2D& at) {
        auto column = columns_.find(objectKey(at.x));
        if (column == columns_.end()) {
            return;
        }
        auto entry = column->second.find(objectKey(at.y));
        if (entry != column->second.end()) {
            T* node = entry->second;
            column->second.erase(entry);
            layer.removeChild(node);
        }
        if (column->second.empty()) {
            columns_.erase(column);
        }
    }

    // The node recorded under `at`, or nullptr.
    T* find(const Point2D& at) const {
        auto column = columns_.find(objectKey(at.x));
        if (column == columns_.end()) {
            return nullptr;
        }
        auto entry = column->second.find(objectKey(at.y));
        return entry == column->second.end() ? nullptr : entry->second;
    }

    const std::map<int, Column>& getColumns() const { return columns_; }
    bool empty() const { return columns_.empty(); }

  private:
    std::map<int, Column> columns_;
};
