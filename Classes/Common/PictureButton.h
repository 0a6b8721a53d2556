#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/MenuItemSprite.h"

// A picture button made from one sheet frame: the frame as the normal image and the same frame
// tinted kPressedTint while pressed; on request a third copy, tinted as given and at half
// opacity (kDisabledOpacity), while disabled: a button that cannot be pressed looks it.
// A frame no loaded sheet has gives an empty button of size zero (the frame cache logs its
// name), never a crash.
class PictureButton {
  public:
    static constexpr std::uint8_t kDisabledOpacity = 128;

    PictureButton() = delete;

    // No disabled image: a disabled button shows its normal image.
    static std::unique_ptr<pe::MenuItemSprite> create(const std::string& frameName,
                                                      pe::MenuItem::Callback callback);
    // The disabled image is the frame tinted disabledTint, at kDisabledOpacity.
    static std::unique_ptr<pe::MenuItemSprite> create(const std::string& frameName,
                                                      const Rgb8& disabledTint,
                                                      pe::MenuItem::Callback callback);
};
