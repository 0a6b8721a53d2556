#pragma once

#include <memory>
#include <string>

#include "Engine/Scene/MenuItemSprite.h"

// A small button of text on a plate, for buttons that have no picture of their own: the text in
// the game's vector font, white on a dark plate, the plate darker while pressed. Sizes in design
// units.
class TextButton {
  public:
    TextButton() = delete;

    static std::unique_ptr<pe::MenuItemSprite> create(const std::string& text, float width,
                                                      float height,
                                                      pe::MenuItem::Callback callback);
};
