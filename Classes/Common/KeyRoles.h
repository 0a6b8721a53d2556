#pragma once

#include "Engine/Scene/KeyCode.h"

// What a key or game controller button means on every screen:
//   press    Space, Up, W, controller A: the controller button of a run, a tap on the help
//   confirm  Return, controller A: the focused button of a menu, else its default one
//   back     Esc, controller B: closes a popup, leaves a screen for the one before
//   pause    Esc, P, controller Start: pauses a run; on the pause window, resumes it
//   previous / next   Up or Left / Down or Right (the controller's pad sends these keys):
//            moves a menu's focus
class KeyRoles {
  public:
    KeyRoles() = delete;

    static bool isPress(pe::KeyCode k) {
        return k == pe::KeyCode::Space || k == pe::KeyCode::Up || k == pe::KeyCode::W ||
               k == pe::KeyCode::GamepadA;
    }
    static bool isConfirm(pe::KeyCode k) {
        return k == pe::KeyCode::Enter || k == pe::KeyCode::GamepadA;
    }
    static bool isBack(pe::KeyCode k) {
        return k == pe::KeyCode::Escape || k == pe::KeyCode::GamepadB || k == pe::KeyCode::Back;
    }
    static bool isPause(pe::KeyCode k) {
        return k == pe::KeyCode::Escape || k == pe::KeyCode::P || k == pe::KeyCode::GamepadStart;
    }
    static bool isPrevious(pe::KeyCode k) { return k == pe::KeyCode::Up || k == pe::KeyCode::Left; }
    static bool isNext(pe::KeyCode k) { return k == pe::KeyCode::Down || k == pe::KeyCode::Right; }
};
