#pragma once

#include <memory>
#include <string>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/ModalLayer.h"
#include "Classes/Game/Manager/FallMap.h"
#include "Classes/Game/Manager/PracticeCourse.h"

class PracticeDelegate;

// The overlay of one stage on the select screen (a stage already played in this mode): the
// stage's course as a bar with its area borders, the best distance and the marks of where runs
// ended (FallStrip); a button per area border reached to practise from it; a button that
// clears the fall marks of this stage and mode after a confirmation (YES / NO in its place);
// and close. Keys: Esc (or a controller's B) closes it, or takes back a confirmation; Up and
// Down move the focus, Return (or A) presses it (by default the furthest border, else close).
class PracticeLayer : public ModalLayer {
  public:
    // Children, z-order = tag. Everything else is a child of the frame.
    enum Tag : int { kShadeTag = 1, kFrameTag = 2 };
    enum FrameTag : int {
        kTitleTag = 3,
        kBestTag = 4,
        kCourseTag = 5,  // the bar; its children: the fall strip (kStripTag) and the ticks
        kStripTag = 6,
        kStartFromTag = 7,
        kNoBorderTag = 8,
        kQuestionTag = 9,
        kMenuTag = 10,
    };
    // Items of the menu: the border buttons are tagged kBorderItemTag + border.
    enum ItemTag : int {
        kCloseItemTag = 1,
        kClearItemTag = 2,
        kYesItemTag = 3,
        kNoItemTag = 4,
        kBorderItemTag = 100,
    };
    static constexpr float kFrameWidth = 280.0f;
    static constexpr float kFrameHeight = 300.0f;
    static constexpr float kCourseWidth = 232.0f;

    // `course` and `falls` of `stage` in `mode`; delegate may be nullptr. Never nullptr.
    static std::unique_ptr<PracticeLayer> create(PracticeDelegate* delegate, int stage, int mode,
                                                 PracticeCourse course, FallMap falls);

    // Texts in the device language.
    static std::string titleText(int stage, bool japanese);
    static std::string borderText(int border, bool japanese);
    static std::string bestText(float percent, bool japanese);

    // Buttons.
    void borderTouched(int border);
    void clearTouched();
    void yesTouched();
    void noTouched();
    void closeTouched();

    int getStage() const { return stage_; }
    bool getIsConfirming() const { return confirming_; }
    const FallMap& getFalls() const { return falls_; }
    pe::Node* getFrame() const { return getChildByTag(kFrameTag); }
    pe::MenuItem* getItem(int tag) const;

  protected:
    PracticeLayer() = default;
    bool init(PracticeDelegate* delegate, int stage, int mode, PracticeCourse course,
              FallMap falls);
    void onKeyPressed(pe::KeyCode key) override;
    void layout() override;

  private:
    void setCourse(pe::Node& frame, bool japanese);
    void setButtons(pe::Node& frame, bool japanese);
    // Shows the clear button or the confirmation in its place, and the focus over what shows.
    void showConfirmation(bool on);

    PracticeDelegate* delegate_ = nullptr;
    int stage_ = 1;
    int mode_ = 0;
    PracticeCourse course_;
    FallMap falls_;
    bool confirming_ = false;
    bool chosen_ = false;
    MenuFocus focus_;
};
