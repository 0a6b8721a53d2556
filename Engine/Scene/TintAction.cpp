/*
 * Blends each colour channel from the start colour, read when the action starts, towards the end
 * colour.
 */
#include "Engine/Scene/TintAction.h"

#include <cstdint>

#include "Engine/Scene/Node.h"

namespace pe {
namespace {
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    // The cast drops the fraction: 0 to 255 at t = 0.5 gives 127.
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t);
}
}  // namespace

void TintAction::onStart() {
    TweenAction::onStart();
    from_ = getTarget()->getColor();
}

void TintAction::update(float t) {
    getTarget()->setColor(
        Rgb8(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

}  // namespace pe
