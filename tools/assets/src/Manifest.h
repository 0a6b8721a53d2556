// The asset manifest: every sprite frame, font and sound the game ships, read from
// assets/manifest.json. Sizes are design units; the built pictures have `scale` pixels per unit.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FontSpec.h"
#include "SheetSpec.h"
#include "SoundSpec.h"

namespace plovantis::assets {

class Manifest {
  public:
    // Throws std::runtime_error naming the file and the offending entry.
    static Manifest load(const std::string& path);

    int scale() const { return scale_; }
    const std::vector<SheetSpec>& sheets() const { return sheets_; }
    const std::vector<FontSpec>& fonts() const { return fonts_; }
    const std::vector<SoundSpec>& sounds() const { return sounds_; }

    const SheetSpec* findSheet(const std::string& name) const;
    const FontSpec* findFont(const std::string& name) const;
    const SoundSpec* findSound(const std::string& name) const;
    // The sheet that holds a frame, or nothing.
    std::optional<std::pair<const SheetSpec*, const FrameSpec*>> findFrame(
        const std::string& frameName) const;

  private:
    int scale_ = 2;
    std::vector<SheetSpec> sheets_;
    std::vector<FontSpec> fonts_;
    std::vector<SoundSpec> sounds_;
};

}  // namespace plovantis::assets
