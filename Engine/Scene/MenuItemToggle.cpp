/*
 * Cycles through child items, one visible per state. activate() advances the index, while presses
 * and enabling are passed on to the state items.
 */
#include "Engine/Scene/MenuItemToggle.h"

namespace pe {

std::unique_ptr<MenuItemToggle> MenuItemToggle::create(
    std::vector<std::unique_ptr<MenuItem>> states, Callback callback) {
    auto toggle = std::make_unique<MenuItemToggle>();
    for (auto& s : states) {
        // Null entries are dropped, so later states move down one index.
        if (s) {
            toggle->states_.push_back(toggle->addChild(std::move(s)));
        }
    }
    toggle->setCallback(std::move(callback));
    toggle->setSelectedIndex(0);
    return toggle;
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return index_ < states_.size() ? states_[index_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (states_.empty()) {
        return;
    }
    // Wraps around: with 3 states, going on from index 2 gives 3 % 3 = 0.
    index_ = index % states_.size();
    for (std::size_t k = 0; k < states_.size(); ++k) {
        states_[k]->setVisible(k == index_);
    }
    // The touch area follows the state shown, and the states are placed at its centre.
    const Size2D size = states_[index_]->getContentSize();
    setContentSize(size);
    for (MenuItem* s : states_) {
        s->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void MenuItemToggle::activate() {
    // Checked here too, or a disabled toggle would still change state.
    if (!isEnabled()) {
        return;
    }
    // Advances first, so the callback sees the new index.
    setSelectedIndex(index_ + 1);
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* s = getSelectedItem()) {
        s->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* s = getSelectedItem()) {
        s->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* s : states_) {
        s->setEnabled(enabled);
    }
}

}  // namespace pe
