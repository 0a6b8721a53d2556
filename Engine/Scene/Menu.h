#pragma once

#include <memory>
#include <vector>

#include "Engine/Scene/MenuItem.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Touch.h"

namespace pe {

// Holds menu items and handles their touches: a touch that begins on an enabled, visible item
// presses it (swallowed), moving off and on again follows, ending on it activates it. The
// menu's own position is the origin its items are placed from (default (0, 0)); it has no
// size. Nothing reacts while the menu, or an ancestor, is hidden or the menu is disabled.
// Opacity and colour cascade to the items, so a menu inside a fading popup fades with it.
class Menu : public Node {
  public:
    static std::unique_ptr<Menu> create();
    static std::unique_ptr<Menu> createWithItems(std::vector<std::unique_ptr<MenuItem>> items);
    Menu();

    MenuItem* addItem(std::unique_ptr<MenuItem> item, int zOrder = 0, int tag = kNoTag);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stacks the items top to bottom (left to right), centred on the menu's origin, with
    // `padding` design units between neighbours' bounding boxes.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

  private:
    MenuItem* itemAt(const Touch& touch) const;
    bool shownOnScreen() const;
    bool ownsItem(const MenuItem* item) const;

    bool enabled_ = true;
    MenuItem* pressed_ = nullptr;
};

}  // namespace pe
