#pragma once

#include <functional>
#include <memory>

#include "Engine/Scene/Node.h"

namespace pe {

// A button of a Menu: anchor at the centre, touched inside its bounding box. The callback
// runs when a touch that began on the item ends on it, only while the item is enabled. It
// passes its opacity and colour on to its images (cascade on), so a fading or tinted button
// fades or tints what it shows.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;

    MenuItem();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace pe
