#pragma once

#include <memory>
#include <string>

#include "Engine/Scene/Sprite.h"

// The on-screen controller button. Active (white) from creation until the game layer
// deactivates it: it is grey (166, 166, 166) while a touch that began on it is held. A frame
// missing from the loaded sheets gives an empty button (the frame cache logs its name).
class ControllerSprite : public pe::Sprite {
  public:
    static std::unique_ptr<ControllerSprite> create(const std::string& frameName);

    // Active and tinted white.
    virtual void activate();
    // Inactive and tinted grey.
    virtual void deactivate();
    virtual bool getIsActive() const { return isActive; }
    // The flag alone; the tint is left as it is.
    virtual void setIsActive(bool active) { isActive = active; }

  protected:
    ControllerSprite() = default;
    virtual bool init(const std::string& frameName);

    bool isActive = true;
};
