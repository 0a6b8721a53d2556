// The declared size of an SVG drawing: the root's width and height (design units; "px" or no
// unit), or the viewBox when they are missing.
#pragma once

#include <string>

namespace plovantis::assets {

struct SvgSize {
    double width = 0;
    double height = 0;

    // Throws std::runtime_error naming the file when it is not an SVG with a readable size.
    static SvgSize read(const std::string& path);
};

}  // namespace plovantis::assets
