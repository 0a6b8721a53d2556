#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Base/Size2D.h"

namespace pe {

// The property list of a sprite sheet as read from its XML text (the format is in
// docs/sprite-sheet-format.md), before its atlas is loaded. Every number is finite and every
// frame lies inside the atlas the sheet declares:
//   - width, height: whole numbers of pixels, 1 to ImageHeader::kMaxSide;
//   - scale: pixels per design unit, kMinScale to kMaxScale;
//   - a frame's x, y, w, h: pixels >= 0, its area (h wide and w high when rotated) inside the
//     atlas; sourceW >= w and sourceH >= h, at most ImageHeader::kMaxSide; the offsets put the
//     trimmed rectangle inside the untrimmed picture (|offsetX| <= (sourceW - w) / 2, the same
//     for y);
//   - frame names are not empty and each is given once.
struct SpriteSheetList {
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 8.0f;

    struct Frame {
        std::string name;
        Rect2D rect;  // pixels in the atlas, before rotation
        bool rotated = false;
        Point2D offset;  // pixels, x right, y up
        Size2D source;   // untrimmed size, pixels
    };

    std::string textureName;  // relative to the property list's folder
    int width = 0;            // the atlas as the sheet declares it, pixels
    int height = 0;
    float scale = 0.0f;
    std::vector<Frame> frames;

    // Reads sheet text; `defaultScale` stands for a missing scale. False, with `problem` naming
    // the sheet, the frame and the attribute ("main.plist: frame main_a.png: sourceW is "inf",
    // not a finite number"), for the first thing wrong; `out` is then unspecified.
    static bool parse(const std::string& text, const std::string& sheetName, float defaultScale,
                      SpriteSheetList& out, std::string& problem);

    // False, with `problem`, when the loaded atlas is not the size the sheet declares (so a
    // frame could lie outside the texture).
    bool matchesAtlas(const std::string& sheetName, int atlasWidth, int atlasHeight,
                      std::string& problem) const;
};

}  // namespace pe
