/*
 * Draws a two-tone meter from one sprite frame: the sprite itself is the background and a progress
 * bar child is the filled part. The percentage is stored only in that child, so setter and getter
 * both find it by tag and cope with its absence.
 */
#include "Classes/Game/Layers/Hud/MeterSprite.h"

#include <algorithm>

std::unique_ptr<MeterSprite> MeterSprite::create(const std::string& frameName, const Rgb8& backTint,
                                                 const Rgb8& barTint) {
    std::unique_ptr<MeterSprite> meter(new MeterSprite());
    if (!meter->init(frameName, backTint, barTint)) {
        return nullptr;
    }
    return meter;
}

bool MeterSprite::init(const std::string& frameName, const Rgb8& backTint, const Rgb8& barTint) {
    setSpriteFrame(frameName);
    setColor(backTint);
    // Measured after the frame is set, since the size comes from it; a 200 x 20 box puts the
    // centre at (100, 10).
    const Size2D size = getBoundingBox().size;
    center = Point2D(size.width / 2.0f, size.height / 2.0f);

    auto barPicture = pe::Sprite::createWithSpriteFrame(getSpriteFrame());
    barPicture->setColor(barTint);
    auto bar = pe::ProgressBar::create(std::move(barPicture));
    // Grows horizontally out of the left edge; the height is always whole.
    bar->setMidpoint(Point2D(0.0f, 0.0f));
    bar->setBarChangeRate(Point2D(1.0f, 0.0f));
    bar->setPosition(center);
    pe::ProgressBar* placed = addChild(std::move(bar), kBarTag, kBarTag);
    placed->setPercentage(100.0f);
    return true;
}

// Out-of-range values go to the nearest end: 130 shows 100 and -5 shows 0.
void MeterSprite::setPercentage(float percentage) {
    pe::ProgressBar* bar = getProgress();
    if (bar == nullptr) {
        return;
    }
    // NaN counts as empty.
    const float p = percentage >= 0.0f ? std::min(percentage, 100.0f) : 0.0f;
    bar->setPercentage(p);
}

float MeterSprite::getPercentage() const {
    const pe::ProgressBar* bar = getProgress();
    return bar != nullptr ? bar->getPercentage() : 0.0f;
}

pe::ProgressBar* MeterSprite::getProgress() const {
    return getChildByTag<pe::ProgressBar>(kBarTag);
}
