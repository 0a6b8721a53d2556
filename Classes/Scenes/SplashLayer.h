#pragma once

#include <memory>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/ModalLayer.h"
#include "Classes/Common/SheetHold.h"

class SplashDelegate;
namespace pe {
class MenuItem;
}

// The ending prompt: asks the player to share, review the app or look at the ranking, above a
// band left free for the platform's rectangle advertisement (which it shifts by the same
// random amount as the prompt). Yes and No both close it; touches are swallowed. The layer
// loads the "splash_gameimage" sheet when made and releases it when destroyed.
class SplashLayer : public ModalLayer {
  public:
    enum Type : int { kTypeShare = 0, kTypeReview = 1, kTypeRanking = 2 };
    // Children (z-order = tag); the yes and no items are tagged in their menu.
    enum Tag : int { kDimTag = 1, kFrameTag = 2, kQuestionTag = 3, kMenuTag = 4 };
    enum ItemTag : int { kYesTag = 0, kNoTag = 1 };
    // Height kept free above the frame's bottom (plus 10) for the rectangle advertisement.
    static constexpr float kAdBandHeight = 250.0f;

    // type: 0 share, 1 review, 2 ranking. The delegate is not owned and must outlive the layer.
    static std::unique_ptr<SplashLayer> createWithDelegate(SplashDelegate* delegate, int type);

    int getSplashType() const { return splashType; }
    // 0 to 45 in steps of 5, design units.
    int getShiftY() const { return shiftY; }

  protected:
    bool init(SplashDelegate* delegate, int type);
    void layout() override;
    void onEnter() override;
    // Esc (or a controller's B) answers no; Return (or A) presses no, or the button the focus
    // was moved to with Left and Right.
    void onKeyPressed(pe::KeyCode key) override;

  private:
    void shiftPositionY();
    void yesTouched(pe::MenuItem*);
    void noTouched(pe::MenuItem*);

    SplashDelegate* delegate = nullptr;
    int splashType = kTypeShare;
    int shiftY = 0;
    bool isClosing_ = false;  // a button was pressed; later presses of the same frame do nothing
    MenuFocus focus_;
    // Last: the sheet goes after the layer's members, before its children.
    SheetHold sheet_{"splash_gameimage.plist", "splash_gameimage.png"};
};
