// Writes a sprite sheet's property list (docs/sprite-sheet-format.md): one <frame> per picture,
// rectangles in atlas pixels, nothing trimmed and nothing rotated.
#pragma once

#include <string>
#include <vector>

namespace plovantis::assets {

class SheetWriter {
  public:
    struct Frame {
        std::string name;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    static void write(const std::string& path, const std::string& texture, int atlasWidth,
                      int atlasHeight, int scale, const std::vector<Frame>& frames);
};

}  // namespace plovantis::assets
