#include "Engine/Scene/MenuItem.h"

namespace pe {

MenuItem::MenuItem() {
    setAnchorPoint(Point2D(0.5f, 0.5f));
    // A button is one picture to the player: fading or tinting it reaches its images.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        callback_(this);
    }
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

}  // namespace pe
