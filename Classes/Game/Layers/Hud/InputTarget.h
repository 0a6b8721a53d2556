#pragma once

#include "Engine/Base/Point2D.h"

// What the input layer drives: the game layer implements it. Positions are screen design
// units (origin bottom-left of the visible screen, y up).
class InputTarget {
  public:
    virtual ~InputTarget() = default;

    virtual void touchBegan(const Point2D& position) = 0;
    virtual void touchMoved(const Point2D& position) = 0;
    // Also the end of a touch the system took away (cancelled).
    virtual void touchEnded(const Point2D& position) = 0;
    // The centre of the controller's touch circle; the keyboard presses the controller there.
    virtual const Point2D& getButtonCenter() const = 0;
};
