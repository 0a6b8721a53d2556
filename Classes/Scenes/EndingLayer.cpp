/*
 * Shows the result of a game: a half-transparent black layer under a centred frame with a
 * headline, a percentage, two figures and a trial count. create runs init, which adds the frame
 * before its contents because they are placed in the frame's coordinates and measured against its
 * size. After a resize it is therefore enough for layout to move the frame. Leaving the scene
 * hides the platform's icon advertisement.
 */
#include "Classes/Scenes/EndingLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Native/NativeInterface.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"

namespace {

constexpr Rgb8 kPercentageColor{230, 0, 18};
constexpr float kFigureInset = 25.0f;  // from the frame's side edges to each figure's side
constexpr float kResultLineY = 0.4f;   // of the frame height: percentage and figures' feet
constexpr float kTrialLineY = 0.15f;   // of the frame height

}  // namespace

std::unique_ptr<EndingLayer> EndingLayer::create(bool cleared, int percentage, int trials) {
    auto layer = std::make_unique<EndingLayer>();
    if (!layer->init(cleared, percentage, trials)) {
        return nullptr;
    }
    return layer;
}

EndingLayer::EndingLayer() = default;

bool EndingLayer::init(bool cleared, int percentage, int trials) {
    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, 127)), kDimTag, kDimTag);

    auto frame = pe::Sprite::createWithSpriteFrameName("result_frame.png");
    // addChild takes ownership, so `frame` is empty afterwards and the returned plain pointer is
    // used instead.
    pe::Sprite* frameNode = addChild(std::move(frame), kFrameTag, kFrameTag);
    const Size2D fs = frameNode->getContentSize();

    auto headline = pe::Sprite::createWithSpriteFrameName(cleared ? "result_title_gameclear.png"
                                                                  : "result_title_gameover.png");
    const float headlineHeight = headline->getContentSize().height;
    // In a frame 800 high, a headline 100 high is centred at 800 - 145 = 655, which leaves 95
    // above it.
    headline->setPosition(fs.width / 2.0f, fs.height - 1.45f * headlineHeight);
    frameNode->addChild(std::move(headline), kHeadlineTag, kHeadlineTag);

    setPercentage(*frameNode, percentage);
    CommonFunction::myEffectPlayWithFile(cleared ? "SE_Success.mp3" : "SE_Fail.mp3");
    setFigures(*frameNode, cleared);
    setTrials(*frameNode, trials);
    layout();
    return true;
}

// Does nothing when the frame has not been added yet.
void EndingLayer::layout() {
    // The frame in the middle of the screen (this layer's size is the visible size).
    if (pe::Node* frame = getChildByTag(kFrameTag)) {
        const Size2D size = getContentSize();
        frame->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
}

// layout reads this layer's own size, not `visible`, so the base class has to handle the change
// first.
void EndingLayer::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    layout();
}

void EndingLayer::setPercentage(pe::Node& frame, int percentage) {
    const Size2D fs = frame.getContentSize();
    auto number = pe::Label::createWithBMFont(numberFont, std::to_string(percentage));
    auto sign = pe::Label::createWithBMFont(numberFont, "%");
    number->setColor(kPercentageColor);
    sign->setColor(kPercentageColor);
    // Widths at the number's final scale of 1; the sign takes a quarter more room.
    const float nw = number->getContentSize().width;
    const float pw = 1.25f * sign->getContentSize().width;
    // Centres number and sign as one group. With a frame 600 wide, a number of 150 and a sign of
    // 40, pw is 50 and start 200, so the number's middle is at 275 and the sign's at 387.5.
    const float start = (fs.width - (nw + pw)) / 2.0f;
    const float y = kResultLineY * fs.height;
    number->setPosition(start + nw / 2.0f, y);
    sign->setPosition(start + nw + 0.75f * pw, y);

    // Starts invisible at five times its size, fades in while shrinking to half size, then settles
    // at 1 after 0.35 seconds in all. Ending at another scale would no longer fit the width
    // measured above. The sign is not animated.
    number->setScale(5.0f);
    number->setOpacity(0);
    number->runAction(pe::sequence(pe::spawn(pe::fadeIn(0.25f), pe::scaleTo(0.25f, 0.5f)),
                                   pe::scaleTo(0.1f, 1.0f)));
    frame.addChild(std::move(number), kPercentageTag, kPercentageTag);
    frame.addChild(std::move(sign), kPercentSignTag, kPercentSignTag);
}

void EndingLayer::setFigures(pe::Node& frame, bool cleared) {
    const Size2D fs = frame.getContentSize();
    const char* left = cleared ? "main_char_goal_1.png" : "main_char_die_1.png";
    const char* right = cleared ? "main_goal_princess.png" : "main_char_die_1.png";
    for (int side = 0; side < 2; ++side) {
        const char* name = side == 0 ? left : right;
        auto figure = pe::Sprite::createWithSpriteFrameName(name);
        const Size2D s = figure->getContentSize();
        // The right side mirrors the left: in a frame 600 wide, figures 80 wide are centred at 65
        // and 535.
        const float x =
            side == 0 ? s.width / 2.0f + kFigureInset : fs.width - (s.width / 2.0f + kFigureInset);
        const Point2D at(x, kResultLineY * fs.height + s.height / 2.0f);
        // The shadow is the same picture in black at a fifth of full opacity, enlarged around the
        // same centre so that it shows past the figure's edges. It is added before the figure.
        auto shadow = pe::Sprite::createWithSpriteFrameName(name);
        shadow->setScale(1.4f, 1.2f);
        shadow->setColor(Rgb8(0, 0, 0));
        shadow->setOpacity(51);
        shadow->setPosition(at);
        figure->setPosition(at);
        frame.addChild(std::move(shadow), kShadowTag, kShadowTag);
        frame.addChild(std::move(figure), kFigureTag, kFigureTag);
    }
}

void EndingLayer::setTrials(pe::Node& frame, int trials) {
    const Size2D fs = frame.getContentSize();
    const bool japanese = CommonFunction::isJapanese();
    auto caption = pe::Sprite::createWithSpriteFrameName(
        std::string("result_str_try_count_") + CommonFunction::getLanguageSuffix() + ".png");
    auto number = pe::Label::createWithBMFont(numberFont, std::to_string(trials));
    number->setColor(Rgb8(0, 0, 0));
    number->setScale(0.5f);
    std::unique_ptr<pe::Sprite> unit;
    if (japanese) {
        unit = pe::Sprite::createWithSpriteFrameName("result_str_count.png");
    }
    // Widths are read before the nodes are moved into the frame, and the number's comes from its
    // bounding box because it is drawn at half scale. With a frame of 600, caption 200, number 60
    // and unit 40, uw is 50 and start 145; without the unit, start is 170.
    const float cw = caption->getContentSize().width;
    const float nw = number->getBoundingBox().size.width;
    const float uw = unit ? 1.25f * unit->getContentSize().width : 0.0f;
    const float start = (fs.width - (cw + nw + uw)) / 2.0f;
    const float y = kTrialLineY * fs.height;
    caption->setPosition(start + cw / 2.0f, y);
    number->setPosition(start + cw + nw / 2.0f, y);
    frame.addChild(std::move(caption), kTrialCaptionTag, kTrialCaptionTag);
    frame.addChild(std::move(number), kTrialNumberTag, kTrialNumberTag);
    if (unit) {
        unit->setPosition(start + cw + nw + 0.75f * uw, y);
        frame.addChild(std::move(unit), kTrialUnitTag, kTrialUnitTag);
    }
}

// The icon advertisement belongs to the platform, not to the scene, so removing this layer would
// not take it away; it has to be hidden explicitly.
void EndingLayer::onExit() {
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
    pe::Layer::onExit();
}
