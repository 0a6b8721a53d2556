#pragma once

// How often a replay clears: `clears` of `runs` jittered runs, with the 95 % Wilson score
// interval of the clear rate. The interval stays inside [0, 1] and is sound for rates near 1,
// where the normal approximation claims too much: 100 clears of 100 runs only show a rate of at
// least 0.963, and a lower bound of 0.99 needs 381 clears of 381 runs.
struct ClearRate {
    // The two-sided 95 % normal quantile.
    static constexpr double kZ95 = 1.959963984540054;

    int clears = 0;
    int runs = 0;

    // Ends of the interval; 0 and 1 when no run was made.
    double lower() const { return bound(-1.0); }
    double upper() const { return bound(+1.0); }
    double share() const { return runs > 0 ? static_cast<double>(clears) / runs : 0.0; }

  private:
    double bound(double side) const;
};

// A cell's runs in batches until its interval decides it: proven once the lower end reaches
// `target`, refuted once the upper end is below it, undecided (not proven) when `maxRuns` are
// made first. Stopping on the bound after every batch looks at the data more than once, so the
// batches are large (the bound moves little within one) and the target is checked on the
// interval of all runs made, never on a batch alone.
struct SequentialRule {
    double target = 0.99;
    int batch = 100;
    int maxRuns = 5000;

    enum class Verdict { Continue, Proven, Refuted, Undecided };
    Verdict judge(const ClearRate& sofar) const;
};
