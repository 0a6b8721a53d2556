#pragma once

#include <vector>

// What the stage select shows of one stage and mode's course: the area borders the player has
// reached (PracticeBorders), where every border and the best distance lie (percent of the
// course, as the progress bar counts it).
struct PracticeCourse {
    std::vector<int> reached;           // border numbers, 1-based, ascending (1..n)
    std::vector<float> borderPercents;  // every border of the stage, in order
    float bestPercent = 0.0f;           // 0..100; 0 with no best yet
};
