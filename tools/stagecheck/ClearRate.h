#pragma once

// How often a replay clears: `clears` of `runs` jittered runs, with the Wilson score interval
// of the clear rate (95 % unless another normal quantile z is given). The interval stays
// inside [0, 1] and is sound for rates near 1, where the normal approximation claims too
// much: 100 clears of 100 runs only show a rate of at least 0.963, and a lower end of 0.99
// needs 381 clears of 381 runs.
struct ClearRate {
    // The two-sided 95 % normal quantile.
    static constexpr double kZ95 = 1.959963984540054;

    int clears = 0;
    int runs = 0;

    // Ends of the interval; 0 and 1 when no run was made.
    double lower(double z = kZ95) const { return bound(-1.0, z); }
    double upper(double z = kZ95) const { return bound(+1.0, z); }

  private:
    double bound(double side, double z) const;
};
