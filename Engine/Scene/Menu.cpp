/*
 * Turns touches into presses and activations of the menu's child items, and lays those items out
 * in a column or row. One touch listener, set up in the constructor, drives it all through
 * pressed_, the item now held down. Because pressed_ does not own its item, ownsItem() checks it
 * against the child list before later touch events use it.
 */
#include "Engine/Scene/Menu.h"

#include "Engine/Scene/TouchOneByOneListener.h"

namespace pe {

std::unique_ptr<Menu> Menu::create() {
    return std::make_unique<Menu>();
}

std::unique_ptr<Menu> Menu::createWithItems(std::vector<std::unique_ptr<MenuItem>> items) {
    auto menu = std::make_unique<Menu>();
    for (auto& item : items) {
        menu->addItem(std::move(item));
    }
    return menu;
}

Menu::Menu() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    auto listener = TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    // True only when an item was pressed; a hidden or disabled menu or a miss gives false.
    listener->onTouchBegan = [this](const Touch& t) {
        if (!enabled_ || !shownOnScreen()) {
            return false;
        }
        pressed_ = itemAt(t);
        if (pressed_ == nullptr) {
            return false;
        }
        pressed_->selected();
        return true;
    };
    // Sliding from item A onto item B releases A and presses B, so lifting the finger there
    // activates B. Sliding onto empty space leaves nothing pressed.
    listener->onTouchMoved = [this](const Touch& t) {
        if (!ownsItem(pressed_)) {
            pressed_ = nullptr;
        }
        MenuItem* now = itemAt(t);
        if (now != pressed_) {
            if (pressed_ != nullptr) {
                pressed_->unselected();
            }
            pressed_ = now;
            if (pressed_ != nullptr) {
                pressed_->selected();
            }
        }
    };
    listener->onTouchEnded = [this](const Touch&) {
        MenuItem* item = ownsItem(pressed_) ? pressed_ : nullptr;
        // Cleared before activate(), whose callback may change or remove this menu.
        pressed_ = nullptr;
        if (item != nullptr) {
            // Released before activating, because MenuItemToggle::unselected() acts on the state
            // now shown and activate() moves on to the next one.
            item->unselected();
            item->activate();  // may remove this menu: it stays in memory until the step ends
        }
    };
    listener->onTouchCancelled = [this](const Touch&) {
        if (ownsItem(pressed_)) {
            pressed_->unselected();
        }
        pressed_ = nullptr;
    };
    addEventListener(std::move(listener));
}

MenuItem* Menu::addItem(std::unique_ptr<MenuItem> item, int zOrder, int tag) {
    return addChild(std::move(item), zOrder, tag);
}

// Compares addresses without dereferencing the argument, so a pointer to a destroyed item may be
// passed. Null gives false, since attachChild() takes no null child.
bool Menu::ownsItem(const MenuItem* item) const {
    // The pressed item may have been removed by game code since the touch began.
    for (const auto& child : getChildren()) {
        if (child.get() == item) {
            return true;
        }
    }
    return false;
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemAt(const Touch& touch) const {
    const Point2D local = convertToNodeSpace(touch.location);
    const auto& children = getChildren();
    // Backwards through the draw order, so the item drawn on top wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->getBoundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts at minus one padding because the loop adds one per child. Heights 40 and 60 with
    // padding 10 give 110, so the centres land at 35 and -25.
    float height = -padding;
    for (const auto& child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height * 0.5f;
    for (const auto& child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (const auto& child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // Widths 40 and 60 with padding 10 span -55 to 55, with centres at -35 and 25.
    float x = -width * 0.5f;
    for (const auto& child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

}  // namespace pe
