/*
 * Builds one picture of a stage button. create makes the sprite and hands it to init, which sets
 * the frame first, because its size positions whatever goes on top. The status then picks the tint
 * and the children: a locked stage shows an icon alone, an unlockable one an icon with caption and
 * number, the others caption and number alone. dark is a separate, later step, as it copies the
 * frame that init has set.
 */
#include "Classes/Scenes/SelectItemSprite.h"

#include <string>

#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/SpriteFrameCache.h"

std::unique_ptr<SelectItemSprite> SelectItemSprite::create(int stage, int status) {
    std::unique_ptr<SelectItemSprite> sprite(new SelectItemSprite());
    sprite->init(stage, status);
    return sprite;
}

Rgb8 SelectItemSprite::frameTint(int status) {
    switch (status) {
        case kStatusCleared:
            return Rgb8(235, 96, 68);
        case kStatusOpen:
            return Rgb8(135, 169, 43);
        case kStatusUnlockable:
            return Rgb8(96, 128, 0);
        // Covers locked stages and any status value outside the enum.
        default:
            return Rgb8(79, 102, 10);
    }
}

bool SelectItemSprite::init(int stageNumber, int stageStatus) {
    stage = stageNumber;
    status = stageStatus;
    // A missing frame is logged by the cache; the button then shows its texts only.
    setSpriteFrame(
        pe::SpriteFrameCache::getInstance().getSpriteFrameByName("select_stage_frame.png"));
    setColor(frameTint(status));
    const Size2D size = getContentSize();

    if (status == kStatusUnlockable || status == kStatusLocked) {
        auto icon = pe::Sprite::createWithSpriteFrameName(
            status == kStatusUnlockable ? "select_stage_unlocked.png" : "select_stage_locked.png");
        icon->setPosition(size.width / 2.0f, size.height / 2.0f);
        addChild(std::move(icon), kIconTag, kIconTag);
    }
    if (status != kStatusLocked) {
        auto text = pe::Sprite::createWithSpriteFrameName("select_stage_text.png");
        auto number = pe::Label::createWithBMFont(numberFont, std::to_string(stage));
        number->setScale(kNumberScale);
        const float tw = text->getContentSize().width;
        const float nw = number->getContentSize().width * kNumberScale;
        // Centres caption, gap and scaled number as one line. In a frame 100 wide with a caption
        // of 40 and a scaled number of 20, the line is 65 wide and starts at 17.5. The caption's
        // right edge then lies at 57.5 and the number's left edge at 62.5, which leaves 17.5 free
        // on both sides.
        const float start = (size.width - (tw + kTextGap + nw)) / 2.0f;
        text->setAnchorPoint(Point2D(1.0f, 0.5f));
        text->setPosition(start + tw, size.height / 2.0f);
        number->setAnchorPoint(Point2D(0.0f, 0.5f));
        number->setPosition(start + tw + kTextGap, size.height / 2.0f);
        addChild(std::move(text), kTextTag, kTextTag);
        addChild(std::move(number), kTextTag, kNumberTag);
    }
    return true;
}

void SelectItemSprite::dark() {
    // A second shade would darken the picture further, so repeated calls change nothing.
    if (getChildByTag(kDarkTag) != nullptr) {
        return;
    }
    // The darkening is the button's own picture in black at 20 % opacity, so it follows the
    // rounded outline (a plain rectangle would darken the corners around the button too).
    const Size2D size = getContentSize();
    auto shade = pe::Sprite::createWithSpriteFrame(getSpriteFrame());
    shade->setColor(Rgb8(0, 0, 0));
    shade->setOpacity(51);
    shade->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(std::move(shade), kDarkTag, kDarkTag);
}
