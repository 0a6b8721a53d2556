#include "Classes/Game/Layers/Hud/ProgressNode.h"

#include <cmath>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Hud/MeterSprite.h"
#include "Engine/Scene/Label.h"

namespace {
constexpr const char* kMeterFrame = "main_progress.png";
constexpr float kLabelScale = 0.5f;
// The label ends this far along the meter (just short of its right end).
constexpr float kLabelEndFraction = 0.95f;
// The bar follows growth of at least this many percent; the label whole percents.
constexpr float kBarStep = 0.1f;
constexpr float kLabelStep = 1.0f;
}  // namespace

std::unique_ptr<ProgressNode> ProgressNode::create(const Rgb8& backTint, const Rgb8& barTint) {
    std::unique_ptr<ProgressNode> node(new ProgressNode());
    if (!node->init(backTint, barTint)) {
        return nullptr;
    }
    return node;
}

std::string ProgressNode::percentText(int wholePercent) {
    return std::to_string(wholePercent) + "%/100%";
}

bool ProgressNode::init(const Rgb8& backTint, const Rgb8& barTint) {
    auto meterSprite = MeterSprite::create(kMeterFrame, backTint, barTint);
    if (!meterSprite) {
        return false;
    }
    const Size2D s = meterSprite->getBoundingBox().size;
    meterSprite->setPosition(s.width / 2.0f, s.height / 2.0f);
    addChild(std::move(meterSprite), kMeterTag, kMeterTag);

    auto text = pe::Label::createWithBMFont(numberFont, percentText(0), pe::TextAlignment::Left);
    text->setScale(kLabelScale);
    text->setAnchorPoint(Point2D(1.0f, 0.0f));
    text->setPosition(s.width * kLabelEndFraction, s.height);
    const float labelHeight = text->getContentSize().height * kLabelScale;
    addChild(std::move(text), kLabelTag, kLabelTag);

    setContentSize(Size2D(s.width, s.height + labelHeight));
    // The bar agrees with the label from the start (a bare meter shows full).
    setPercentage(0.0f);
    return true;
}

MeterSprite* ProgressNode::meter() const {
    return getChildByTag<MeterSprite>(kMeterTag);
}

pe::Label* ProgressNode::label() const {
    return getChildByTag<pe::Label>(kLabelTag);
}

void ProgressNode::setPercentage(float percentage) {
    // Below 0 (or NaN) the bar shows empty; the label agrees with it.
    const float p = percentage >= 0.0f ? (percentage > 100.0f ? 100.0f : percentage) : 0.0f;
    if (MeterSprite* m = meter()) {
        m->setPercentage(p);
    }
    if (pe::Label* l = label()) {
        l->setString(percentText(static_cast<int>(p)));
    }
}

void ProgressNode::updatePercentage(float percentage) {
    // NaN fails every comparison below and changes nothing.
    const float p = percentage > 100.0f ? 100.0f : percentage;
    MeterSprite* m = meter();
    const float shown = m != nullptr ? std::floor(m->getPercentage()) : 0.0f;
    if (m != nullptr && (p >= shown + kBarStep || p == 100.0f)) {
        m->setPercentage(p);
    }
    if (p >= shown + kLabelStep) {
        if (pe::Label* l = label()) {
            l->setString(percentText(static_cast<int>(p)));
        }
    }
}

float ProgressNode::getPercentage() const {
    const MeterSprite* m = meter();
    return m != nullptr ? m->getPercentage() : 0.0f;
}
