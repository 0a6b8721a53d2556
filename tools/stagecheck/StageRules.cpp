/*
 * Checks a parsed stage against the layout rules and stops at the first breach, leaving one
 * message that names the stage and the object. The order matters: ground keys and extents come
 * first, because the later steps look grounds up by key and measure their spans. Then come the
 * object matrices, the opening, each later switcher in key order, and finally the goal. Two ground
 * queries, one for unbroken cover and one for the top at an x, carry the pipe, approach and goal
 * rules.
 */
#include "tools/stagecheck/StageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace {

// Formats with %g, so 936.0 reads "936" in a message and 936.5 keeps its fraction; six significant
// digits are shown.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Truncates toward zero, as CourseBuilder does for its keys: 936.7 gives 936 and -0.5 gives 0.
int whole(float v) {
    return static_cast<int>(std::trunc(v));
}

std::string where(const char* kind, int column, int index, const Point2D& p) {
    return std::string(kind) + " at column " + std::to_string(column) + " index " +
           std::to_string(index) + " (x " + number(p.x) + ", y " + number(p.y) + ")";
}

// Every object of a matrix: key equals x truncated, and no two share a whole-number position.
template <typename T>
bool checkMatrix(const DataMatrix<T>& matrix, const char* kind, std::string& error) {
    std::set<std::pair<int, int>> seen;
    for (const auto& [column, inner] : matrix) {
        for (const auto& [index, record] : inner) {
            const Point2D& p = record.position;
            if (whole(p.x) != column) {
                error = where(kind, column, index, p) + ": column " + std::to_string(column) +
                        " is not its x truncated (" + std::to_string(whole(p.x)) + ")";
                return false;
            }
            // Positions are compared after truncation, so (100.2, 194.0) and (100.9, 194.5)
            // collide. The set is local to one call, so objects of different kinds may share a
            // position.
            if (!seen.emplace(whole(p.x), whole(p.y)).second) {
                error = where(kind, column, index, p) + ": another " + kind +
                        " stands at the same whole-number position";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Sweeps the spans from left to right, pushing `reached` as far as joined ground extends. With
// grounds 0 to 900 and 936 to 1200, the range 880 to 940 gets to 900, then meets a left edge at
// 936 and fails. A second ground starting exactly at 900 would continue the cover.
bool StageRules::groundCovers(const ObjectsData& data, float from, float to) {
    std::vector<std::pair<float, float>> spans;
    for (const auto& entry : data.grounds) {
        const GroundData& g = entry.second;
        spans.emplace_back(g.position.x, g.position.x + g.size.width);
    }
    // The sweep needs ascending left edges; unsorted spans would show gaps that a later span
    // fills.
    std::sort(spans.begin(), spans.end());
    float reached = from;
    for (const auto& [left, right] : spans) {
        if (left > reached) {
            // A gap matters only if it opens before `to`; past that point the range is already
            // covered and the remaining spans are irrelevant.
            if (reached < to) {
                return false;
            }
            break;
        }
        // The maximum keeps a short ground lying inside a longer one from pulling `reached` back.
        reached = std::max(reached, right);
    }
    return reached >= to;
}

// Both edges count as ground, and where grounds meet or overlap the highest top wins. A height of
// 76 gives 118 + 76 = 194.
float StageRules::groundTopAt(const ObjectsData& data, float x) {
    float top = -1.0f;
    for (const auto& entry : data.grounds) {
        const GroundData& g = entry.second;
        if (g.position.x <= x && x <= g.position.x + g.size.width) {
            top = std::max(top, 118.0f + g.size.height);
        }
    }
    return top;
}

bool StageRules::check(const StageFile& stage, std::string& error) {
    const ObjectsData& d = stage.data;
    const std::string prefix = stage.name + ": ";
    std::string problem;

    for (const auto& [key, g] : d.grounds) {
        if (whole(g.position.x) != key) {
            error = prefix + "ground " + std::to_string(key) + " (x " + number(g.position.x) +
                    "): key is not its x truncated (" + std::to_string(whole(g.position.x)) + ")";
            return false;
        }
        // A positive width keeps each span running left to right, which the cover sweep relies on.
        if (g.size.width <= 0.0f || g.size.height <= 0.0f) {
            error = prefix + "ground " + std::to_string(key) + " has no extent";
            return false;
        }
    }
    // The chain stops at the first kind that fails, so `problem` holds that kind's message.
    if (!checkMatrix(d.bars, "bar", problem) || !checkMatrix(d.scaffolds, "scaffold", problem) ||
        !checkMatrix(d.blocks, "block", problem) ||
        !checkMatrix(d.triangles, "triangle", problem) ||
        !checkMatrix(d.spikes, "spike", problem) || !checkMatrix(d.bombs, "bomb", problem) ||
        !checkMatrix(d.ghosts, "ghost", problem) || !checkMatrix(d.fires, "fire column", problem) ||
        !checkMatrix(d.missiles, "missile", problem) ||
        !checkMatrix(d.springs, "spring", problem)) {
        error = prefix + problem;
        return false;
    }

    // The opening: switcher 0 with isStart, and the runner's first ground under x 53.
    if (d.switchers.empty() || d.switchers.begin()->first != 0 ||
        !d.switchers.begin()->second.isStart) {
        error = prefix + "the first switcher must be the opening one: key 0 with isStart";
        return false;
    }
    bool startGround = false;
    for (const auto& [key, g] : d.grounds) {
        // One single ground must meet all three conditions; two joined grounds that together reach
        // x 300 do not count.
        if (g.position.x <= 0.0f && g.position.x + g.size.width >= 300.0f &&
            g.size.height == 76.0f) {
            startGround = true;
        }
    }
    if (!startGround) {
        error = prefix +
                "the runner needs a starting ground of height 76 from x 0 or before to x 300 "
                "or beyond";
        return false;
    }

    // Stays 0 through the opening switcher, so the first border is measured from the start of the
    // course: x 400 is refused, x 450 accepted.
    float previous = 0.0f;
    bool first = true;
    for (const auto& [key, s] : d.switchers) {
        const std::string name = "switcher " + std::to_string(key);
        if (whole(s.positionX) != key) {
            error = prefix + name + " (x " + number(s.positionX) + "): key is not its x truncated";
            return false;
        }
        if (s.actionType < 0 || s.actionType > 2) {
            error = prefix + name + ": action type " + std::to_string(s.actionType) +
                    " is not 0, 1 or 2";
            return false;
        }
        if (s.backgroundType < 0 || s.backgroundType > 4) {
            error = prefix + name + ": background look " + std::to_string(s.backgroundType) +
                    " is not 0 to 4";
            return false;
        }
        // The opening has had its key, action type and look checked by now; the border rules below
        // need a previous border and pipes, so it skips them.
        if (first) {
            first = false;
            continue;
        }
        if (s.isStart) {
            error = prefix + name + ": only the opening switcher may have isStart";
            return false;
        }
        if (s.positionX - previous < kMinBorderGap) {
            error = prefix + name + " is " + number(s.positionX - previous) +
                    " units after the previous switcher; area borders must be at least 450 apart";
            return false;
        }
        previous = s.positionX;
        const auto ground = d.grounds.find(s.groundKey);
        if (ground == d.grounds.end()) {
            error =
                prefix + name + ": groundKey " + std::to_string(s.groundKey) + " names no ground";
            return false;
        }
        const GroundData& g = ground->second;
        const float exitX = s.positionX + kPipeOffset;
        // The area's own ground has to lie under the centre of the exit pipe, edges included;
        // another ground there does not satisfy this.
        if (!(g.position.x <= exitX && exitX <= g.position.x + g.size.width)) {
            error = prefix + name + ": ground " + std::to_string(s.groundKey) +
                    " (groundKey) is not under the exit pipe at x " + number(exitX);
            return false;
        }
        // The pipes stand at equal distances on either side of the border. Their x comes from the
        // border position, and only y is read from the record.
        const std::pair<const char*, Point2D> pipes[] = {
            {"entry", Point2D(s.positionX - kPipeOffset, s.entrancePosition.y)},
            {"exit", Point2D(exitX, s.exitPosition.y)}};
        for (const auto& [pipe, at] : pipes) {
            const float left = at.x - kPipeHalfWidth;
            const float right = at.x + kPipeHalfWidth;
            // Both edges of the pipe must match its y exactly, with no tolerance. The cover test
            // is needed as well, because two edges at equal height could still straddle a pit.
            if (groundTopAt(d, left) != at.y || groundTopAt(d, right) != at.y ||
                !groundCovers(d, left, right)) {
                error = prefix + name + ": the " + pipe + " pipe at (" + number(at.x) + ", " +
                        number(at.y) + ") does not stand on a ground top";
                return false;
            }
        }
        // For a border at x 900, ground must run unbroken from 600 to 900.
        if (!groundCovers(d, s.positionX - kSwitchLead, s.positionX)) {
            error = prefix + name + ": a pit under the approach of its switching movie (x " +
                    number(s.positionX - kSwitchLead) + " to " + number(s.positionX) + ")";
            return false;
        }
    }

    // A goal x of zero or less is taken as no goal placed.
    if (d.goal.position.x <= 0.0f) {
        error = prefix + "the stage has no goal";
        return false;
    }
    const float gx = d.goal.position.x;
    const float top = groundTopAt(d, gx);
    // The goal's y may be at most 4 units below the ground top: on a top of 194, 190 to 194
    // passes. Testing for a negative top first keeps the -1 of "no ground" out of that comparison.
    if (top < 0.0f || d.goal.position.y < top - 4.0f || d.goal.position.y > top) {
        error = prefix + "the goal at (" + number(gx) + ", " + number(d.goal.position.y) +
                ") does not stand on ground";
        return false;
    }
    if (!groundCovers(d, gx - kEndingLead, gx)) {
        error = prefix + "a pit under the approach of the ending movie (x " +
                number(gx - kEndingLead) + " to the goal at " + number(gx) + ")";
        return false;
    }
    // The last switcher has the highest key, so testing it covers the others. The lead is 320 - 80
    // - 53 + 10 = 197, so with the goal at 5000 a key of 4803 passes and 4804 fails.
    if (!d.switchers.empty() && d.switchers.rbegin()->first > gx - kEndingLead) {
        error = prefix + "switcher " + std::to_string(d.switchers.rbegin()->first) +
                " lies inside the ending approach of the goal";
        return false;
    }
    return true;
}
