// Places rectangles in the smallest power-of-two atlas that holds them all (stb_rect_pack,
// skyline bottom-left). Sizes are pixels and already include any padding.
#pragma once

#include <vector>

namespace plovantis::assets {

class AtlasPacker {
  public:
    struct Placement {
        int x = 0;
        int y = 0;
    };

    struct Result {
        int width = 0;
        int height = 0;
        std::vector<Placement> places;  // in the order of the input sizes
    };

    // Throws std::runtime_error when the rectangles do not fit in maxSide x maxSide.
    static Result pack(const std::vector<std::pair<int, int>>& sizes, int maxSide);
};

}  // namespace plovantis::assets
