#pragma once

#include <vector>

#include "Classes/Game/Manager/TouchScript.h"

// The presses of a touch script: a down while released opens a press, the next up closes it.
// Times become whole units (frames, milliseconds) through `toUnit`; a press lasts at least one
// unit, and one still open at the end of the script lasts one unit. Press has int down and up.
template <class Press, class ToUnit>
std::vector<Press> pressesOf(const TouchScript& script, ToUnit toUnit) {
    std::vector<Press> presses;
    Press open;
    bool down = false;
    for (const TouchEvent& event : script.events()) {
        const int at = toUnit(event.time);
        if (event.down && !down) {
            open.down = at;
            down = true;
        } else if (!event.down && down) {
            open.up = at > open.down ? at : open.down + 1;
            presses.push_back(open);
            down = false;
        }
    }
    if (down) {
        open.up = open.down + 1;
        presses.push_back(open);
    }
    return presses;
}
