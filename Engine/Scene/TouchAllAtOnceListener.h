#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Scene/EventListener.h"
#include "Engine/Scene/Touch.h"

namespace pe {

// Receives all touches of an event together (those no one-by-one listener swallowed), in the
// order the platform reported them.
class TouchAllAtOnceListener : public EventListener {
  public:
    static std::unique_ptr<TouchAllAtOnceListener> create() {
        return std::unique_ptr<TouchAllAtOnceListener>(new TouchAllAtOnceListener());
    }

    using Handler = std::function<void(const std::vector<Touch>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

  private:
    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
};

}  // namespace pe
