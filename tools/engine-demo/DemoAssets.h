#pragma once

#include <string>

// Paints the demo's own art into `folder` at start: a sprite sheet ("demo_sheet.plist" and its
// PNG, art at 2 pixels per design unit, one frame stored rotated) and a bitmap font
// ("demo_font.fnt" and its page) rasterised from a TrueType font. False (logged) on failure.
namespace DemoAssets {

bool write(const std::string& folder, const std::string& latinFont);

}  // namespace DemoAssets
