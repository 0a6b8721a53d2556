#pragma once

#include <vector>

#include "tools/stagecheck/ClearRate.h"

// How many jittered runs a cell (stage, mode, rate) gets: it is judged when its runs reach
// each look in turn. Proven at a look once the lower end of the clear rate's interval reaches
// `target` at the stricter quantile `stopZ`; refuted once the upper end of the 95 % interval is
// below it; undecided (not proven) at the last look, the cap.
//
// Judging after every look gives a cell whose rate is just the target more than one chance to
// be called proven: with the 95 % bound at every 100 runs up to 5,000 a cell of exactly 99 % is
// proven one time in ten. With four looks and stopZ the one-sided 2.5 % quantile split over
// them (Bonferroni: 0.625 % each, z = 2.4977) that chance is at most 2.5 %, as for one look at
// a fixed count with the 95 % interval (0.8 % computed exactly); a cell that clears every run
// is proven at 1,000 runs, and its 95 % lower end is then 99.62 %.
struct SequentialRule {
    double target = 0.99;
    std::vector<int> looks{400, 1000, 2000, 5000};
    double stopZ = 2.4977054744123737;

    enum class Verdict { Continue, Proven, Refuted, Undecided };
    Verdict judge(const ClearRate& sofar) const;
    // The runs the cell is to have made at its next judgement (`runs` when it has reached the
    // last look).
    int nextLook(int runs) const;
    // The looks below `maxRuns`, then `maxRuns` as the last, with stopZ split over them anew.
    static SequentialRule cappedAt(int maxRuns);
};
