/*
 * Lays ground late: moving the cursor only changes x_, and the stretch since start_ becomes one
 * ground object when something has to end it. Borders and the goal need the usual floor height, so
 * a raised or lowered course first steps back to it.
 */
#include "tools/stagecheck/gen/Track.h"

Track::Track(CourseBuilder& builder, int actionType, int look, float length) : b_(builder) {
    b_.opening(actionType, look);
    x_ = length;
}

// An empty stretch lays nothing. start_ is left alone, so a caller that goes on must move it, or
// the same ground would be laid twice.
void Track::close() {
    if (x_ > start_) {
        b_.ground(start_, x_ - start_, height_);
    }
}

void Track::pit(float width, float nextHeight) {
    close();
    x_ += width;
    start_ = x_;
    // Zero or less keeps the current height.
    if (nextHeight > 0.0f) {
        height_ = nextHeight;
    }
}

void Track::stepTo(float height) {
    close();
    start_ = x_;
    height_ = height;
}

void Track::border(int actionType, int look) {
    if (height_ != CourseBuilder::kFloor) {
        stepTo(CourseBuilder::kFloor);
    }
    close();
    // The border's own ground: the movie's approach, both pipes and the walk out.
    const int key = b_.ground(x_, 600.0f, CourseBuilder::kFloor);
    b_.border(x_ + 340.0f, actionType, look, key, top());
    x_ += 600.0f;
    start_ = x_;
}

void Track::finish() {
    if (height_ != CourseBuilder::kFloor) {
        stepTo(CourseBuilder::kFloor);
    }
    x_ += 260.0f;
    b_.goal(x_, top() - 4.0f);
    x_ += 240.0f;
    close();
    start_ = x_;
}
