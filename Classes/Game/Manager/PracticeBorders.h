#pragma once

#include <vector>

#include "Classes/Game/Manager/PracticeCourse.h"

struct ObjectsData;

// The area borders a stage can be practised from: the borders the player has reached before.
// Border n (1, 2, ...) is the stage's n-th switcher after the opening one; a run started there
// is a continue's run (DataManager::initObjects(n)).
//
// Reached, exactly: a run that passes border n rises out of its exit pipe at the switcher's x +
// kRunnerViewX and cannot die before that (the switching movie), so a counted run passed it
// if and only if it ended at or beyond that x, which the saved best distance (whole course
// units, truncated) records. Practice runs save no best distance: the highest border one passed
// is kept apart (PrivateUserDefault::getPracticeArea). Borders are passed in order, so the
// reached ones are always 1..n.
class PracticeBorders {
  public:
    PracticeBorders() = delete;

    // The course x at which a run has passed each border of `stage`, in order (border 1 first):
    // the switcher's x + kRunnerViewX. Empty for a stage without borders.
    static std::vector<float> passPositions(const ObjectsData& stage);
    // The borders reached (1-based, ascending) given the pass positions, the saved best distance
    // (course units) and the highest border a practice run passed.
    static std::vector<int> reached(const std::vector<float>& passPositions, int bestRecord,
                                    int practiceArea);
    // The same from the saved progress of `stage` in `mode`, reading the stage's file
    // ("STAGE_<n>.txt" of the resources), with where the borders and the best lie. Nothing
    // reached when the stage was never played or cannot be read.
    static PracticeCourse courseFromProgress(int stage, int mode);
    // A practice run of `stage` in `mode` that got to `area` (its start border plus the borders
    // it passed): raises the saved practice area when it is higher. Writes nothing otherwise;
    // false only when a write failed.
    static bool notePracticeArea(int stage, int mode, int area);
};
