#pragma once

// The radius of the ending's closing spotlight, in design units: it moves linearly to a target
// in a given time, driven by frame times. The spotlight overlay draws it and the headless
// presentation counts it, so both report the closing's end on the same frame.
//
// Invariant: while scaling, radiusSpeed carries the sign of (target - start); the update that
// reaches or passes the target clamps the radius to it and is the only one returning true.
// A target equal to the radius, or a zero duration, is reached on the next update.
class SpotlightClosing {
  public:
    explicit SpotlightClosing(float startRadius)
        : holeRadius(startRadius), targetRadius(startRadius) {}

    // Starts moving to `target` in `duration` seconds; a negative value of either is ignored.
    void scaleTo(float duration, float target);
    // Advances by dt seconds; true on the update in which the target is reached.
    bool updateScale(float dt);

    float getHoleRadius() const { return holeRadius; }
    float getTargetRadius() const { return targetRadius; }
    float getRadiusSpeed() const { return radiusSpeed; }
    bool getIsScaling() const { return isScaling; }

  private:
    float holeRadius;
    float targetRadius;
    float radiusSpeed = 0.0f;  // units per second, negative while closing
    bool isScaling = false;
};
