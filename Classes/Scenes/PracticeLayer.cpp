/*
 * Builds a practice panel for one stage from its course and fall data, and turns presses into a
 * practice run, a clearing of the fall marks or a close. The bar and the buttons are made once at
 * creation; afterwards showConfirmation() switches between the normal view and the question and
 * rebuilds the keyboard focus to match. Buttons that do not apply are not created, so lookups by
 * tag may give null. The chosen and confirming flags guard the handlers, which touches and keys
 * share.
 */
#include "Classes/Scenes/PracticeLayer.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/SaveNotice.h"
#include "Classes/Game/Layers/Hud/FallStrip.h"
#include "Classes/Scenes/PracticeDelegate.h"
#include "Classes/Scenes/TextButton.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"

namespace {

// Frame coordinates: the origin at the frame's bottom-left corner, design units.
constexpr float kCentreX = PracticeLayer::kFrameWidth / 2.0f;
constexpr float kEdge = 3.0f;  // the frame's dark border
constexpr float kTitleY = 270.0f;
constexpr float kBestY = 242.0f;
constexpr float kCourseY = 212.0f;
constexpr float kCourseHeight = 8.0f;
constexpr float kTickWidth = 2.0f;
constexpr float kTickHeight = 14.0f;
constexpr float kLegendY = 194.0f;
constexpr float kLegendSwatch = 6.0f;
constexpr float kStartFromY = 172.0f;
// The row of area buttons, or the hint that takes its place while no border has been reached.
constexpr float kBorderRowY = 146.0f;
constexpr float kBorderWidth = 58.0f;
constexpr float kBorderGap = 6.0f;
constexpr float kButtonHeight = 24.0f;
// The clear button covers y = 92 to 116 and the answers below it y = 76 to 100. They overlap, so
// showConfirmation() has to show one or the other.
constexpr float kClearY = 104.0f;
constexpr float kClearWidth = 150.0f;
constexpr float kQuestionY = 116.0f;
constexpr float kAnswerY = 88.0f;
constexpr float kAnswerWidth = 64.0f;
// With a width of 64, YES runs from 72 to 8 units left of the middle and NO mirrors it, which
// leaves 16 units between them.
constexpr float kAnswerGap = 40.0f;  // between the centres of YES and NO and the middle
constexpr float kCloseY = 38.0f;
constexpr float kCloseWidth = 120.0f;

const Rgb8 kInk(40, 40, 40);
const pe::Color4B kPanel(255, 248, 231, 255);
const pe::Color4B kPanelEdge(52, 64, 92, 255);
const pe::Color4B kCourseBar(205, 200, 190, 255);
const pe::Color4B kBorderTick(52, 64, 92, 255);
const pe::Color4B kBestTick(235, 160, 0, 255);

// Builds a label in the panel's ink colour at a position in frame coordinates; the caller adds it
// to a parent.
std::unique_ptr<pe::Label> text(const std::string& words, float size, float x, float y) {
    auto label = pe::Label::createWithTTF(words, mainFont, size);
    label->setColor(kInk);
    label->setPosition(Point2D(x, y));
    return label;
}

}  // namespace

std::unique_ptr<PracticeLayer> PracticeLayer::create(PracticeDelegate* delegate, int stage,
                                                     int mode, PracticeCourse course,
                                                     FallMap falls) {
    std::unique_ptr<PracticeLayer> layer(new PracticeLayer());
    if (!layer->init(delegate, stage, mode, std::move(course), std::move(falls))) {
        return nullptr;
    }
    return layer;
}

std::string PracticeLayer::titleText(int stage, bool japanese) {
    const std::string n = std::to_string(stage);
    return japanese ? "第" + n + "ステージの練習" : "PRACTICE STAGE " + n;
}

std::string PracticeLayer::borderText(int border, bool japanese) {
    // Border n opens area n + 1 (area 1 begins at the start).
    const std::string area = std::to_string(border + 1);
    return japanese ? "エリア" + area : "AREA " + area;
}

std::string PracticeLayer::bestText(float percent, bool japanese) {
    // Room for an int of up to 11 characters and the closing zero. Rounding down shows 99.7 as 99,
    // so 100 does not appear before the course is complete.
    char figure[16];
    std::snprintf(figure, sizeof figure, "%d", static_cast<int>(std::floor(percent)));
    return japanese ? std::string("ベスト ") + figure + " %" : std::string("BEST ") + figure + " %";
}

bool PracticeLayer::init(PracticeDelegate* delegate, int stage, int mode, PracticeCourse course,
                         FallMap falls) {
    if (!ModalLayer::init()) {
        return false;
    }
    // Stored before the panel is built, because setCourse() and setButtons() read the course and
    // the falls from the members.
    delegate_ = delegate;
    stage_ = stage;
    mode_ = mode;
    course_ = std::move(course);
    falls_ = std::move(falls);
    const bool japanese = CommonFunction::isJapanese();

    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, 128)), kShadeTag, kShadeTag);
    auto frame = pe::LayerColor::create(kPanelEdge, kFrameWidth, kFrameHeight);
    frame->addChild(
        pe::LayerColor::create(kPanel, kFrameWidth - 2.0f * kEdge, kFrameHeight - 2.0f * kEdge));
    // The lighter panel is the frame's sole child at this point, so back() is the one just added.
    // Its inset of 3 units leaves the frame's own colour visible as the border.
    frame->getChildren().back()->setPosition(Point2D(kEdge, kEdge));
    frame->addChild(text(titleText(stage, japanese), 20.0f, kCentreX, kTitleY), kTitleTag,
                    kTitleTag);
    setCourse(*frame, japanese);
    setButtons(*frame, japanese);
    addChild(std::move(frame), kFrameTag, kFrameTag);
    // Has to follow the adding of the frame, because it finds the buttons through getFrame(). It
    // also gives the focus its first set of buttons.
    showConfirmation(false);
    layout();
    return true;
}

void PracticeLayer::setCourse(pe::Node& frame, bool japanese) {
    // A best of 0 counts as no best yet: neither the text nor the gold mark is made.
    if (course_.bestPercent > 0.0f) {
        frame.addChild(text(bestText(course_.bestPercent, japanese), 13.0f, kCentreX, kBestY),
                       kBestTag, kBestTag);
    }
    // The course as a bar: where runs ended (red), the area borders (dark) and the best (gold).
    auto bar = pe::LayerColor::create(kCourseBar, kCourseWidth, kCourseHeight);
    bar->setPosition(Point2D((kFrameWidth - kCourseWidth) / 2.0f, kCourseY));
    // Without falls there is no strip. When there is one, its tag lets yesTouched() take it off
    // the bar later.
    if (falls_.largest() > 0) {
        auto strip = FallStrip::create(falls_, kCourseWidth);
        strip->setPosition(Point2D(0.0f, (kCourseHeight - FallStrip::kHeight) / 2.0f));
        bar->addChild(std::move(strip), 1, kStripTag);
    }
    // Centres a mark on its percentage: on a bar 200 units wide, 50 percent gives x = 100 - 1 = 99
    // for a mark 2 wide. Vertically (8 - 14) / 2 = -3, so the mark stands out 3 units above and
    // below the bar. The lambda refers to the local bar, so it must be used before the bar is
    // moved into the frame.
    const auto tick = [&bar](float percent, const pe::Color4B& colour) {
        auto mark = pe::LayerColor::create(colour, kTickWidth, kTickHeight);
        mark->setPosition(Point2D(percent / 100.0f * kCourseWidth - kTickWidth / 2.0f,
                                  (kCourseHeight - kTickHeight) / 2.0f));
        // Above the fall strip, which has z-order 1, so the marks stay visible where runs ended.
        bar->addChild(std::move(mark), 2);
    };
    for (const float percent : course_.borderPercents) {
        tick(percent, kBorderTick);
    }
    if (course_.bestPercent > 0.0f) {
        tick(course_.bestPercent, kBestTick);
    }
    frame.addChild(std::move(bar), kCourseTag, kCourseTag);

    // What the bar's marks mean: a swatch before each word, the three spread across the bar.
    struct Entry {
        pe::Color4B colour;
        const char* english;
        const char* japanese;
    };
    const Entry legend[] = {{pe::Color4B(220, 40, 40, 255), "falls", "落ちた所"},
                            {kBorderTick, "area borders", "エリアの境目"},
                            {kBestTick, "best", "ベスト"}};
    float x = (kFrameWidth - kCourseWidth) / 2.0f;
    // All three entries are listed, even when the bar has no falls or no best to show.
    for (const Entry& e : legend) {
        auto swatch = pe::LayerColor::create(e.colour, kLegendSwatch, kLegendSwatch);
        swatch->setPosition(Point2D(x, kLegendY - kLegendSwatch / 2.0f));
        frame.addChild(std::move(swatch));
        auto word = text(japanese ? e.japanese : e.english, 10.0f, 0.0f, kLegendY);
        // Anchored at the left edge, so words of different length all begin 3 units after their
        // swatch.
        word->setAnchorPoint(Point2D(0.0f, 0.5f));
        word->setPosition(Point2D(x + kLegendSwatch + 3.0f, kLegendY));
        frame.addChild(std::move(word));
        x += kCourseWidth / 3.0f;
    }
}

void PracticeLayer::setButtons(pe::Node& frame, bool japanese) {
    auto menu = pe::Menu::create();
    // At the frame's origin, so the item positions below are frame coordinates like those of the
    // labels.
    menu->setPosition(Point2D(0.0f, 0.0f));
    // Places an item by its centre. The lambda refers to the local menu, so each button must be
    // added before the menu is moved into the frame.
    const auto add = [&menu](std::unique_ptr<pe::MenuItemSprite> item, float x, float y, int tag) {
        item->setAnchorPoint(Point2D(0.5f, 0.5f));
        item->setPosition(Point2D(x, y));
        menu->addItem(std::move(item), 0, tag);
    };
    if (course_.reached.empty()) {
        frame.addChild(text(japanese ? "エリアの境目に着くと\nそこから練習できます"
                                     : "Reach an area border\nto practise from it",
                            12.0f, kCentreX, kBorderRowY),
                       kNoBorderTag, kNoBorderTag);
    } else {
        frame.addChild(text(japanese ? "スタート地点" : "START FROM", 13.0f, kCentreX, kStartFromY),
                       kStartFromTag, kStartFromTag);
        const float count = static_cast<float>(course_.reached.size());
        // Three borders give 3 * 58 + 2 * 6 = 186. The first centre then lies 93 - 29 = 64 left of
        // the middle, and steps of 64 put the others at the middle and 64 right of it.
        const float row = count * kBorderWidth + (count - 1.0f) * kBorderGap;
        float x = kCentreX - row / 2.0f + kBorderWidth / 2.0f;
        // The border number goes into the callback by value and into the tag, where
        // showConfirmation() finds the button again by the same sum.
        for (const int border : course_.reached) {
            add(TextButton::create(borderText(border, japanese), kBorderWidth, kButtonHeight,
                                   [this, border](pe::MenuItem*) { borderTouched(border); }),
                x, kBorderRowY, kBorderItemTag + border);
            x += kBorderWidth + kBorderGap;
        }
    }
    // With no marks to clear, or with settings kept in memory alone, the clear button, the
    // question and both answers are left out altogether.
    const bool canClear = falls_.largest() > 0 && !SettingsStore::getInstance().isMemoryOnly();
    if (canClear) {
        add(TextButton::create(japanese ? "落ちた所の印を消す" : "CLEAR FALL MARKS", kClearWidth,
                               kButtonHeight, [this](pe::MenuItem*) { clearTouched(); }),
            kCentreX, kClearY, kClearItemTag);
        frame.addChild(text(japanese ? "このステージの印を消しますか？"
                                     : "Clear the fall marks of this stage?",
                            12.0f, kCentreX, kQuestionY),
                       kQuestionTag, kQuestionTag);
        add(TextButton::create(japanese ? "はい" : "YES", kAnswerWidth, kButtonHeight,
                               [this](pe::MenuItem*) { yesTouched(); }),
            kCentreX - kAnswerGap, kAnswerY, kYesItemTag);
        add(TextButton::create(japanese ? "いいえ" : "NO", kAnswerWidth, kButtonHeight,
                               [this](pe::MenuItem*) { noTouched(); }),
            kCentreX + kAnswerGap, kAnswerY, kNoItemTag);
    }
    add(TextButton::create(japanese ? "閉じる" : "CLOSE", kCloseWidth, kButtonHeight,
                           [this](pe::MenuItem*) { closeTouched(); }),
        kCentreX, kCloseY, kCloseItemTag);
    frame.addChild(std::move(menu), kMenuTag, kMenuTag);
}

// Null when the frame, the menu or the item is missing. Callers rely on this for the buttons that
// setButtons() leaves out.
pe::MenuItem* PracticeLayer::getItem(int tag) const {
    pe::Node* frame = getFrame();
    auto* menu = frame != nullptr ? frame->getChildByTag<pe::Menu>(kMenuTag) : nullptr;
    return menu != nullptr ? menu->getChildByTag<pe::MenuItem>(tag) : nullptr;
}

// Sets the view and the focus together, so that the keys follow what the panel is asking. It reads
// falls_, so a change to the marks has to be made before the call.
void PracticeLayer::showConfirmation(bool on) {
    confirming_ = on;
    pe::Node* frame = getFrame();
    if (frame == nullptr) {
        return;
    }
    const bool hasMarks = falls_.largest() > 0;
    if (pe::MenuItem* clear = getItem(kClearItemTag)) {
        // Once the marks have been cleared the button stays hidden, also after the question is
        // gone.
        clear->setVisible(!on && hasMarks);
    }
    for (const int tag : {kYesItemTag, kNoItemTag}) {
        if (pe::MenuItem* answer = getItem(tag)) {
            answer->setVisible(on);
        }
    }
    if (pe::Node* question = frame->getChildByTag(kQuestionTag)) {
        question->setVisible(on);
    }
    // On screen from top to bottom; the default: NO while asking, else the furthest border
    // (the one a player practising comes back for), else close.
    std::vector<pe::MenuItem*> buttons;
    // Absent buttons enter the list as null, which keeps NO second from the end and close last
    // whatever was created.
    for (const int border : course_.reached) {
        buttons.push_back(getItem(kBorderItemTag + border));
    }
    // Index of the last reached border, or -1 without one. It is the furthest as long as
    // course_.reached is in ascending order.
    const int furthest = static_cast<int>(buttons.size()) - 1;
    buttons.push_back(getItem(kClearItemTag));
    buttons.push_back(getItem(kYesItemTag));
    buttons.push_back(getItem(kNoItemTag));
    buttons.push_back(getItem(kCloseItemTag));
    // Two borders give six entries: the default is 1, the second border, or 6 - 2 = 4, NO, while
    // asking. Without borders there are four entries and the default is 3, close.
    int defaultIndex = furthest;
    if (on) {
        defaultIndex = static_cast<int>(buttons.size()) - 2;  // NO
    } else if (furthest < 0) {
        defaultIndex = static_cast<int>(buttons.size()) - 1;  // close
    }
    // MenuFocus leaves out the missing buttons: count the default among those present.
    std::vector<pe::MenuItem*> present;
    // With no borders and no clear button the list is three nulls and close: default 3 becomes 0.
    // Present means that the item exists, so a hidden button still counts.
    int presentDefault = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == nullptr) {
            continue;
        }
        if (static_cast<int>(i) == defaultIndex) {
            presentDefault = static_cast<int>(present.size());
        }
        present.push_back(buttons[i]);
    }
    focus_.setButtons(std::move(present), presentDefault);
}

void PracticeLayer::layout() {
    if (pe::Node* frame = getFrame()) {
        // The frame is placed by its bottom-left corner, so half its size is taken off the centre.
        frame->setPosition(
            Point2D(winCenter.x - kFrameWidth / 2.0f, winCenter.y - kFrameHeight / 2.0f));
    }
}

void PracticeLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isBack(key)) {
        // While the question is open, the back key answers it with NO and leaves the overlay
        // standing; a second press then closes it.
        if (confirming_) {
            noTouched();
        } else {
            closeTouched();
        }
        return;
    }
    focus_.handleKey(key);
}

void PracticeLayer::borderTouched(int border) {
    // The area buttons stay on screen during the question, so a press on them has to be ignored
    // here.
    if (chosen_ || confirming_) {
        return;
    }
    // Set before the delegate is called. From then on further area presses, clearing and closing
    // are refused.
    chosen_ = true;  // one run per overlay
    if (delegate_ != nullptr) {
        delegate_->practiceChosen(stage_, border);
    }
}

void PracticeLayer::clearTouched() {
    // The marks may already have been cleared in this overlay, and then there is nothing to ask
    // about.
    if (chosen_ || falls_.largest() == 0) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    showConfirmation(true);
}

void PracticeLayer::noTouched() {
    // Reached from the NO button and from the back key; outside the question it does nothing, not
    // even the sound.
    if (!confirming_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    showConfirmation(false);
}

void PracticeLayer::yesTouched() {
    if (!confirming_ || chosen_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    SettingsStore& store = SettingsStore::getInstance();
    std::string error;
    // Clears the marks of this stage in this mode. The overlay's own copy and the strip go after
    // the store reports success, so a failure leaves the bar as it was.
    if (!store.isMemoryOnly() && FallMap::clear(store.getDataFolder(), stage_, mode_, error)) {
        falls_ = FallMap();
        if (pe::Node* frame = getFrame()) {
            if (pe::Node* bar = frame->getChildByTag(kCourseTag)) {
                bar->removeChildByTag(kStripTag);
            }
        }
    } else {
        platformLogError("the fall marks were not cleared: %s", error.c_str());
        SaveNotice::noteFailure("the fall marks were not cleared: " + error);
    }
    // Runs after either outcome. On success falls_ is empty by now and the clear button stays
    // hidden; after a failure it comes back for another try.
    showConfirmation(false);
}

void PracticeLayer::closeTouched() {
    // After a choice the overlay no longer closes itself; the run has already been handed to the
    // delegate. An open question does not block the close button.
    if (chosen_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    menuCloseCallBack();
}
