#pragma once
#include <algorithm>
#include <cstdint>

namespace stackfront::tools {

// A colour with straight (not premultiplied) alpha, each channel 0..1, as the art is written.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    static Rgba Hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static Rgba Mix(const Rgba& x, const Rgba& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Towards white for amount > 0, towards black for amount < 0; alpha kept.
    Rgba Shade(float amount) const {
        Rgba target = amount > 0 ? Rgba{1, 1, 1, a} : Rgba{0, 0, 0, a};
        return Mix(*this, target, std::min(1.0f, amount > 0 ? amount : -amount));
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Luminance-preserving desaturation by `amount` (0 keeps the colour, 1 is grey).
    Rgba Desaturate(float amount) const {
        float l = 0.3f * r + 0.59f * g + 0.11f * b;
        return Mix(*this, {l, l, l, a}, amount);
    }
};

}  // namespace stackfront::tools
