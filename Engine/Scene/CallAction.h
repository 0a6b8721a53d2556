/*
 * Lets a callback take its place among other actions; an empty function is skipped, since calling
 * it would throw.
 */
#pragma once

#include <functional>

#include "Engine/Scene/InstantAction.h"

namespace pe {

// Calls a function once.
class CallAction : public InstantAction {
  public:
    explicit CallAction(std::function<void()> fn) : fn_(std::move(fn)) {}

  protected:
    void perform() override {
        if (fn_) {
            fn_();
        }
    }

  private:
    std::function<void()> fn_;
};

}  // namespace pe
