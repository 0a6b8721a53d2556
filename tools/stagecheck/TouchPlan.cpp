#include "tools/stagecheck/TouchPlan.h"

#include "tools/stagecheck/ScriptPresses.h"

#include <cmath>

namespace {
constexpr double kTolerance = 1e-6;  // seconds, as plovantis-sim applies events
}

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

int TouchPlan::frameOf(double seconds, double dt) {
    return static_cast<int>(std::ceil((seconds - kTolerance) / dt));
}

TouchPlan TouchPlan::fromScript(const TouchScript& script, double dt) {
    TouchPlan plan;
    plan.presses = pressesOf<Press>(script, [dt](double seconds) { return frameOf(seconds, dt); });
    return plan;
}
