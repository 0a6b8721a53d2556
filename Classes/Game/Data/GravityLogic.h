#pragma once

// Jump physics from a jump's height h (units) and duration d (seconds).
class GravityLogic {
  public:
    GravityLogic() = delete;

    // Magnitude of gravity, units/s^2: 0 when d <= 0, else 8 h / (3 d^2).
    static float calcGravityAccelFromHeightAndDuration(float h, float d);
    // Upward speed of a jump, units/s: 0 when h < 0 or d <= 0, else (4 h / (3 d)) x 1.7.
    static float calcInitVelocityFromHeightAndDuration(float h, float d);
};
