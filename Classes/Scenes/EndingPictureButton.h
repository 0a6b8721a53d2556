#pragma once

#include <memory>
#include <string>

#include "Engine/Scene/MenuItemSprite.h"

// The picture buttons of the ending screen and its overlays: the frame as the normal image and
// the same frame tinted the pressed grey while pressed. A frame no loaded sheet has gives an
// empty button of size zero (the frame cache logs its name), never a crash.
class EndingPictureButton {
  public:
    EndingPictureButton() = delete;

    static std::unique_ptr<pe::MenuItemSprite> create(const std::string& frameName,
                                                      pe::MenuItem::Callback callback);
};
