#pragma once

#include <cstdint>

#include "Engine/Base/Rgb8.h"

namespace pe {

// A colour with alpha, 8 bits a channel, straight (not premultiplied) alpha. Byte layout
// matches the vertex colour the backends read (r, g, b, a).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Rgb8& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
};

// Product of two 8-bit channels, rounded: 255 is the identity.
constexpr std::uint8_t mulChannel(std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127u) / 255u);
}

}  // namespace pe
