/*
 * Turns the run counts of a FallMap into coloured marks, scaling each mark's opacity against the
 * fullest bucket. An empty map gives a strip without children, since the loop never starts when
 * the largest count is 0.
 */
#include "Classes/Game/Layers/Hud/FallStrip.h"

#include <algorithm>

#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/LayerColor.h"

namespace {

constexpr std::uint8_t kFaintest = 90;  // a bucket of one run among many
constexpr float kMinMarkWidth = 2.0f;

}  // namespace

std::unique_ptr<FallStrip> FallStrip::create(const FallMap& map, float width) {
    std::unique_ptr<FallStrip> strip(new FallStrip());
    strip->setContentSize(Size2D(width, kHeight));
    const int most = map.largest();
    const float step = width / static_cast<float>(FallMap::kBuckets);
    for (int b = 0; b < FallMap::kBuckets && most > 0; ++b) {
        const int runs = map.count(b);
        if (runs == 0) {
            continue;
        }
        // The fullest bucket gets 255; with most = 10, a single run gives 90 + 165 * 1 / 10 = 106.
        const auto alpha = static_cast<std::uint8_t>(
            kFaintest + (255 - kFaintest) * static_cast<long long>(runs) / most);
        auto mark = pe::LayerColor::create(pe::Color4B(220, 40, 40, alpha),
                                           std::max(step, kMinMarkWidth), kHeight);
        mark->setPosition(Point2D(step * static_cast<float>(b), 0.0f));
        strip->addChild(std::move(mark));
        ++strip->marks_;
    }
    return strip;
}
