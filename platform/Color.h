/*
 * Colour arithmetic acts on all four components, alpha included, and does not clamp its results,
 * so sums and differences can leave 0..1. Lerp limits only its t.
 */
#pragma once
#include <cstdint>

namespace platform {

// A linear RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // From 0xRRGGBB (alpha 1) or 0xRRGGBBAA when hasAlpha.
    static constexpr Color Hex(std::uint32_t v, bool hasAlpha = false) {
        // Appends an opaque alpha byte so both forms share one unpacking: 0xFF8000 becomes
        // 0xFF8000FF, which gives about (1, 0.502, 0, 1).
        if (!hasAlpha) v = (v << 8) | 0xFFu;
        return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                (v & 0xFF) / 255.0f};
    }

    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static Color Lerp(Color x, Color y, float t) {
        // Keeps the result between the two colours; LerpUnclamped instead extrapolates, so t 1.5
        // from 0 to 1 gives 1.5.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return x + (y - x) * t;
    }
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

}  // namespace platform
