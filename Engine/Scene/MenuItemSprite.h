#pragma once

#include <memory>

#include "Engine/Scene/MenuItem.h"

namespace pe {

// A picture button: shows the normal image, the selected image while pressed (the normal one
// when there is none) and the disabled image while disabled (the normal one when none). The
// item's content size is the normal image's; the images are its children.
class MenuItemSprite : public MenuItem {
  public:
    static std::unique_ptr<MenuItemSprite> create(std::unique_ptr<Node> normal,
                                                  std::unique_ptr<Node> selected = nullptr,
                                                  std::unique_ptr<Node> disabled = nullptr,
                                                  Callback callback = {});

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

  private:
    void updateImages();
    Node* place(std::unique_ptr<Node> image);

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace pe
