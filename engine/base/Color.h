#pragma once

#include <cstdint>

namespace engine {

// An 8-bit colour without alpha: node tints.
struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Rgb() = default;
    constexpr Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    static constexpr Rgb white() { return {255, 255, 255}; }
    static constexpr Rgb black() { return {0, 0, 0}; }
    // The look of a disabled button.
    static constexpr Rgb disabledGrey() { return {128, 128, 128}; }
    constexpr bool operator==(const Rgb&) const = default;
};

// An 8-bit colour with alpha (colour layers, label outlines).
struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(Rgb c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr Rgb rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
