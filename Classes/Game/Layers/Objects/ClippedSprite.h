#pragma once

#include <memory>
#include <string>

#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Sprite.h"

// A sheet frame cropped to its top-left part of `size` design units (rotation kept), centre
// anchor like any sprite. The crop never reaches past the frame: a larger size is cut to the
// frame's own (one log line), so no neighbouring atlas pixels show. A frame missing from the
// loaded sheets gives an empty sprite (the frame cache logs its name).
class ClippedSprite : public pe::Sprite {
  public:
    static std::unique_ptr<ClippedSprite> create(const std::string& frameName, const Size2D& size);

  protected:
    bool init(const std::string& frameName, const Size2D& size);
};
