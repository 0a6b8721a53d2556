#pragma once

#include "Engine/Base/Point2D.h"

namespace pe {

// One finger (or the mouse) in one event. Ids are small integers, reused after the finger
// lifts; the mouse is id 0. Locations are in design units of the screen (origin bottom-left).
struct Touch {
    int id = 0;
    Point2D location;
    Point2D previousLocation;
    Point2D startLocation;

    Point2D getLocation() const { return location; }
    int getId() const { return id; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace pe
