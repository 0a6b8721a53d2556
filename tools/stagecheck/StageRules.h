#pragma once

#include <string>

#include "Classes/Game/Manager/CourseGeometry.h"
#include "tools/stagecheck/StageFile.h"

// The layout rules a stage must keep for the run to work as designed, beyond what the reader
// checks: keys that match positions (the streaming window compares keys with course x), one
// object of a kind per whole-number position, the opening, area borders whose pipes stand on
// ground and whose movies have ground under their approach, and a goal standing on ground.
class StageRules {
  public:
    StageRules() = delete;

    // Course x (units) of the ending movie's start, measured back from the goal: the view
    // freezes with the goal 80 units short of its right edge, the runner walking (front 10).
    static constexpr float kEndingLead = 320.0f - 80.0f - 53.0f + 10.0f;
    // The switching movie begins with the border at the right edge of the view and turns
    // touches off 300 units before it.
    static constexpr float kSwitchLead = 300.0f;
    static constexpr float kMinBorderGap = 450.0f;
    static constexpr float kPipeHalfWidth = CourseGeometry::kPipeWidth / 2.0f;
    static constexpr float kPipeOffset = CourseGeometry::kRunnerViewX;

    // False with a message naming the stage and the offending object.
    static bool check(const StageFile& stage, std::string& error);

    // Whether grounds cover [from, to] without a gap (touching slabs count as joined).
    static bool groundCovers(const ObjectsData& data, float from, float to);
    // The top (y) of a ground under x, or -1 when there is none.
    static float groundTopAt(const ObjectsData& data, float x);
};
