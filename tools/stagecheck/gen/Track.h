#pragma once

#include "tools/stagecheck/gen/CourseBuilder.h"

// Lays a course out from left to right. The cursor x() is the end of the ground laid so far;
// grounds are closed when a pit or a change of height begins. Heights are ground heights
// (top = 118 + height); the runner walks at top - 4.
class Track {
  public:
    // The opening switcher and a starting ground of `length` from x 0 at the usual height.
    Track(CourseBuilder& builder, int actionType, int look, float length);

    float x() const { return x_; }
    float top() const { return CourseBuilder::kGroundBottom + height_; }
    CourseBuilder& objects() { return b_; }

    void walk(float length) { x_ += length; }
    // Ends the current ground here and leaves a gap of `width` before the next one.
    void pit(float width, float nextHeight = -1.0f);
    // A new ground of another height from here on.
    void stepTo(float height);
    // An area border: flat ground 340 before it and 260 after it, the pipes on that ground.
    void border(int actionType, int look);
    // The goal 260 units on, on flat ground that ends 240 after it.
    void finish();

  private:
    void close();

    CourseBuilder& b_;
    float start_ = 0.0f;  // x where the current ground began
    float x_ = 0.0f;
    float height_ = CourseBuilder::kFloor;
};
