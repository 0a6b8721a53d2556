#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "Engine/Scene/EventListener.h"
#include "Engine/Scene/Touch.h"

namespace pe {

// Receives touches one at a time. A touch whose began handler returns true is claimed: its
// moved, ended and cancelled phases come to this listener; with swallowing on, a claimed touch
// reaches no listener below this one.
class TouchOneByOneListener : public EventListener {
  public:
    static std::unique_ptr<TouchOneByOneListener> create() {
        return std::unique_ptr<TouchOneByOneListener>(new TouchOneByOneListener());
    }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    // Claimed touch ids (at most kMaxClaims at once; more fingers are not claimed).
    static constexpr int kMaxClaims = 10;
    bool claim(int id) {
        for (int& slot : claimed_) {
            if (slot < 0) {
                slot = id;
                return true;
            }
        }
        return false;
    }
    bool hasClaimed(int id) const {
        return std::find(claimed_.begin(), claimed_.end(), id) != claimed_.end();
    }
    void release(int id) {
        for (int& slot : claimed_) {
            if (slot == id) {
                slot = -1;
            }
        }
    }

  private:
    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) { claimed_.fill(-1); }
    bool swallow_ = false;
    std::array<int, kMaxClaims> claimed_{};
};

}  // namespace pe
