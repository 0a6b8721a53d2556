#pragma once

#include <vector>

#include "Engine/Scene/KeyCode.h"

namespace pe {
class MenuItem;
}

// Keyboard and game controller focus over the buttons of a screen or popup: the buttons in
// their order on screen, one of them the default. Until the player moves the focus (previous /
// next keys, KeyRoles) nothing shows it and confirm presses the default button; once moved, the
// focused button is drawn kFocusScale times larger and confirm presses it. A button can be
// focused and pressed only while it is enabled, visible (with its menu and every ancestor) and
// its menu is enabled.
//
// The buttons belong to the display tree: they must stay alive as long as this object (children
// of the screen or popup that holds it).
class MenuFocus {
  public:
    static constexpr float kFocusScale = 1.1f;

    // Replaces the buttons (nullptr entries are left out) and forgets the focus; `defaultIndex`
    // into `buttons`, or -1 for no default.
    void setButtons(std::vector<pe::MenuItem*> buttons, int defaultIndex);
    // Previous / next / confirm keys: true when the key was one of them and did something.
    bool handleKey(pe::KeyCode key);
    // Moves the focus `step` buttons on (wrapping round), over buttons that can be pressed.
    bool move(int step);
    // Presses the focused button, else the default one; false when that cannot be pressed.
    bool confirm();

    // The focused button (nullptr until the focus was moved).
    pe::MenuItem* getFocused() const;
    pe::MenuItem* getDefault() const;
    static bool canPress(const pe::MenuItem* button);

  private:
    void show(int index);

    std::vector<pe::MenuItem*> buttons_;
    int default_ = -1;
    int focused_ = -1;
};
