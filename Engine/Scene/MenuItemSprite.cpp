/*
 * Shows one of up to three child images according to the enabled and selected flags kept by
 * MenuItem. Each state change goes to the base class first and then to updateImages(), which reads
 * the new flags back.
 */
#include "Engine/Scene/MenuItemSprite.h"

namespace pe {

std::unique_ptr<MenuItemSprite> MenuItemSprite::create(std::unique_ptr<Node> normal,
                                                       std::unique_ptr<Node> selected,
                                                       std::unique_ptr<Node> disabled,
                                                       Callback callback) {
    auto item = std::make_unique<MenuItemSprite>();
    item->normal_ = item->place(std::move(normal));
    item->selected_ = item->place(std::move(selected));
    item->disabled_ = item->place(std::move(disabled));
    if (item->normal_ != nullptr) {
        item->setContentSize(item->normal_->getContentSize());
    }
    item->setCallback(std::move(callback));
    // New images have not been shown or hidden by state yet, so this picks the one to start with.
    item->updateImages();
    return item;
}

Node* MenuItemSprite::place(std::unique_ptr<Node> image) {
    if (!image) {
        return nullptr;
    }
    // With anchor and position at zero, each image starts at the item's bottom-left corner.
    image->setAnchorPoint(Point2D(0, 0));
    image->setPosition(0, 0);
    return addChild(std::move(image));
}

void MenuItemSprite::updateImages() {
    // Disabled takes precedence over pressed: a disabled item without a disabled image shows the
    // normal one even while selected.
    Node* shown = normal_;
    if (!isEnabled() && disabled_ != nullptr) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_ != nullptr) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace pe
