// One sprite frame of the manifest: its name and size in design units.
#pragma once

#include <string>

namespace plovantis::assets {

struct FrameSpec {
    std::string name;  // "main_spike.png": the frame name in the property list
    double width = 0;  // design units, > 0
    double height = 0;
    bool tinted = false;  // drawn white and grey; the game gives it its colour
};

}  // namespace plovantis::assets
