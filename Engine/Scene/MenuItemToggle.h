#pragma once

#include <memory>
#include <vector>

#include "Engine/Scene/MenuItem.h"

namespace pe {

// A button of several states, each shown by its own item; activating it moves to the next
// state (wrapping) and then runs the callback, which reads getSelectedIndex().
class MenuItemToggle : public MenuItem {
  public:
    static std::unique_ptr<MenuItemToggle> create(std::vector<std::unique_ptr<MenuItem>> states,
                                                  Callback callback = {});

    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    std::vector<MenuItem*> states_;
    std::size_t index_ = 0;
};

}  // namespace pe
