/*
 * Translates presses between frame numbers and script seconds for one frame time; both directions
 * need the same dt to give back the same frames.
 */
#include "tools/stagecheck/TouchPlan.h"

#include "tools/stagecheck/ScriptPresses.h"

#include <cmath>

TouchScript TouchPlan::toScript(double dt) const {
    TouchScript script;
    for (const Press& press : presses) {
        script.events().push_back(
            TouchEvent::controller(static_cast<double>(press.down) * dt, true));
        script.events().push_back(
            TouchEvent::controller(static_cast<double>(press.up) * dt, false));
    }
    return script;
}

// Rounds up after subtracting the tolerance. At dt 0.02, 0.05 s gives frame 3, while 0.040000001 s
// still gives frame 2 instead of slipping to 3.
int TouchPlan::frameOf(double seconds, double dt) {
    // The first frame whose start counts as at `seconds`, as plovantis-sim applies events.
    return static_cast<int>(std::ceil((seconds - TouchEvent::kDueTolerance) / dt));
}

TouchPlan TouchPlan::fromScript(const TouchScript& script, double dt) {
    TouchPlan plan;
    plan.presses = pressesOf<Press>(script, [dt](double seconds) { return frameOf(seconds, dt); });
    return plan;
}
