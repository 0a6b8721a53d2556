#pragma once

#include <memory>

#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/Sprite.h"

// One stage button's picture on the select screen: the stage frame tinted by status, the lock
// or video icon, and the caption with the stage number centred together as one line.
class SelectItemSprite : public pe::Sprite {
  public:
    enum SelectStageStatuses : int {
        kStatusCleared = 0,     // cleared at least once
        kStatusOpen = 1,        // unlocked, not cleared
        kStatusUnlockable = 2,  // locked, may be unlocked by video
        kStatusLocked = 3,      // locked (button disabled)
    };
    // Children: icon z 0, caption and number z 1, dark layer z 2 (the number alone has tag 3).
    enum Tag : int { kIconTag = 0, kTextTag = 1, kDarkTag = 2, kNumberTag = 3 };
    static constexpr float kTextGap = 5.0f;  // between caption and number, design units
    static constexpr float kNumberScale = 0.368f;

    // stage 1..8; status one of SelectStageStatuses. Never nullptr.
    static std::unique_ptr<SelectItemSprite> create(int stage, int status);
    static Rgb8 frameTint(int status);

    // Lays a black layer of opacity 51 over the picture (pressed and disabled images).
    void dark();

    int getStage() const { return stage; }
    int getStatus() const { return status; }

  protected:
    SelectItemSprite() = default;
    bool init(int stage, int status);

  private:
    int stage = 1;
    int status = kStatusLocked;
};
