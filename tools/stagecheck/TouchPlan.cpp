#include "tools/stagecheck/TouchPlan.h"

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
    Press open;
    bool down = false;
    for (const TouchEvent& event : script.events()) {
        const int frame = frameOf(event.time, dt);
        if (event.down && !down) {
            open.down = frame;
            down = true;
        } else if (!event.down && down) {
            open.up = frame > open.down ? frame : open.down + 1;
            plan.presses.push_back(open);
            down = false;
        }
    }
    if (down) {
        open.up = open.down + 1;
        plan.presses.push_back(open);
    }
    return plan;
}
