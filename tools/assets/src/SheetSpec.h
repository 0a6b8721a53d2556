// One sprite sheet of the manifest: the frames packed into one atlas.
#pragma once

#include <string>
#include <vector>

#include "FrameSpec.h"

namespace plovantis::assets {

struct SheetSpec {
    std::string name;  // "main_gameimage": the built files are <name>.png and <name>.plist
    std::vector<FrameSpec> frames;
};

}  // namespace plovantis::assets
