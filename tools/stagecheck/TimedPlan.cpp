/*
 * Converts one run's presses between touch script seconds, plan frames and whole milliseconds.
 * Both ways in round to the nearest millisecond, and the way out divides by 1000 again.
 */
#include "tools/stagecheck/TimedPlan.h"

#include "tools/stagecheck/ScriptPresses.h"

#include <algorithm>
#include <cmath>

namespace {
int milliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0));
}
}  // namespace

bool TimedPlan::due(int ms, double frameStart) {
    return TouchEvent::isDueAt(static_cast<double>(ms) / 1000.0, frameStart);
}

TouchScript TimedPlan::toScript() const {
    TouchScript script;
    for (const TimedPress& p : presses) {
        // Each press becomes a begin event followed by its end event, in the order of the list;
        // nothing is sorted here.
        script.events().push_back(TouchEvent::controller(p.down / 1000.0, true));
        script.events().push_back(TouchEvent::controller(p.up / 1000.0, false));
    }
    return script;
}

TimedPlan TimedPlan::fromScript(const TouchScript& script) {
    TimedPlan plan;
    plan.presses = pressesOf<TimedPress>(script, milliseconds);
    return plan;
}

TimedPlan TimedPlan::fromFrames(const TouchPlan& frames, double dt) {
    TimedPlan plan;
    for (const Press& p : frames.presses) {
        TimedPress t;
        t.down = milliseconds(p.down * dt);
        // Keeps down < up when rounding merges both ends: at dt 0.0004, frames 10 and 11 both
        // round to 4 ms, so up becomes 5.
        t.up = std::max(t.down + 1, milliseconds(p.up * dt));
        plan.presses.push_back(t);
    }
    return plan;
}
