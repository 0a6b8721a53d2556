/*
 * Keeps a keyboard focus over a list of borrowed menu buttons and turns key presses into focus
 * moves or button activation. Keys enter through handleKey, which passes them to move or confirm;
 * both ask canPress at that moment, so a button disabled or hidden later is skipped or refused.
 * Focus and default are indexes into the same list, with -1 for none.
 */
#include "Classes/Common/MenuFocus.h"

#include "Classes/Common/KeyRoles.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItem.h"

void MenuFocus::setButtons(std::vector<pe::MenuItem*> buttons, int defaultIndex) {
    focused_ = -1;  // the old buttons may be gone: they are not touched
    buttons_.clear();
    default_ = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == nullptr) {
            continue;
        }
        // The default is stored as its place in the compacted list: for {a, nullptr, b} and
        // defaultIndex 2 it becomes 1. If that entry is nullptr, there is no default.
        if (static_cast<int>(i) == defaultIndex) {
            default_ = static_cast<int>(buttons_.size());
        }
        buttons_.push_back(buttons[i]);
    }
}

bool MenuFocus::canPress(const pe::MenuItem* button) {
    if (button == nullptr || !button->isEnabled()) {
        return false;
    }
    const auto* menu = dynamic_cast<const pe::Menu*>(button->getParent());
    if (menu == nullptr || !menu->isEnabled()) {
        return false;
    }
    for (const pe::Node* n = button; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool MenuFocus::handleKey(pe::KeyCode key) {
    if (KeyRoles::isConfirm(key)) {
        return confirm();
    }
    if (KeyRoles::isPrevious(key)) {
        return move(-1);
    }
    if (KeyRoles::isNext(key)) {
        return move(1);
    }
    return false;
}

bool MenuFocus::move(int step) {
    const int n = static_cast<int>(buttons_.size());
    if (n == 0 || step == 0) {
        return false;
    }
    // From the focused button, or (the first time) as if the focus sat on the default one:
    // the first move lands next to the default.
    int at = focused_ >= 0 ? focused_ : default_;
    // With neither focus nor default, start just outside the list, so next tries index 0 first and
    // previous tries n - 1.
    if (at < 0) {
        at = step > 0 ? -1 : n;
    }
    const int direction = step > 0 ? 1 : -1;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the index non-negative: from 0 going back with n = 3, -1 becomes 2. The
        // last try is the starting button itself.
        at = ((at + direction) % n + n) % n;
        if (canPress(buttons_[static_cast<std::size_t>(at)])) {
            show(at);
            return true;
        }
    }
    return false;
}

bool MenuFocus::confirm() {
    // A focused button that can no longer be pressed makes this fail; it does not fall back to the
    // default.
    pe::MenuItem* button = focused_ >= 0 ? getFocused() : getDefault();
    if (!canPress(button)) {
        return false;
    }
    button->activate();
    return true;
}

pe::MenuItem* MenuFocus::getFocused() const {
    return focused_ >= 0 ? buttons_[static_cast<std::size_t>(focused_)] : nullptr;
}

pe::MenuItem* MenuFocus::getDefault() const {
    return default_ >= 0 ? buttons_[static_cast<std::size_t>(default_)] : nullptr;
}

void MenuFocus::show(int index) {
    // The old button must shrink before focused_ is overwritten, or it would stay enlarged.
    if (focused_ >= 0) {
        buttons_[static_cast<std::size_t>(focused_)]->setScale(1.0f);
    }
    focused_ = index;
    if (focused_ >= 0) {
        buttons_[static_cast<std::size_t>(focused_)]->setScale(kFocusScale);
    }
}
