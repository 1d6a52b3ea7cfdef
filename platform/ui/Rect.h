#pragma once

namespace platform {

// A plain rectangle: corner (x, y) and size. Used for texture coordinates (RawImage::uvRect),
// where (0, 0, 1, 1) is the whole texture.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
