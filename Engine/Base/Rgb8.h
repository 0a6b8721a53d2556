/*
 * Stores a colour as red, green and blue bytes; a default-constructed one is white, and equality
 * compares all three.
 */
#pragma once

#include <cstdint>

// A colour of three 8-bit channels.
struct Rgb8 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Rgb8() = default;
    constexpr Rgb8(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Rgb8&) const = default;
};
