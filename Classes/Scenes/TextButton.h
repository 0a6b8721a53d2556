#pragma once

#include <memory>
#include <string>

#include "Engine/Scene/MenuItemSprite.h"

// A small button of text on a plate, for buttons that have no picture of their own: the text in
// the game's vector font, white on a dark plate, the plate darker while pressed; or, for a button
// on one of the game's cream panels (createOnPanel), in the panel's own look: dark ink on the
// yellow of the panel's dashed border, framed by the panel's dark outline. Sizes in design
// units.
class TextButton {
  public:
    TextButton() = delete;

    static std::unique_ptr<pe::MenuItemSprite> create(const std::string& text, float width,
                                                      float height,
                                                      pe::MenuItem::Callback callback);
    static std::unique_ptr<pe::MenuItemSprite> createOnPanel(const std::string& text, float width,
                                                             float height,
                                                             pe::MenuItem::Callback callback);
    // The panel look's outline width.
    static constexpr float kOutline = 1.5f;
};
