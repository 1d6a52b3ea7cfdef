/*
 * Scales the picture to the window's tighter dimension, centres it, and shifts window points into
 * it.
 */
#include "platform/render/Letterbox.h"

#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(int ww, int wh, int aw, int ah) {
    Letterbox b;
    if (ww <= 0 || wh <= 0 || aw <= 0 || ah <= 0) return b;
    // Compare ww/wh with aw/ah without rounding: ww*ah against wh*aw.
    long long wide = static_cast<long long>(ww) * ah, tall = static_cast<long long>(wh) * aw;
    // With a 1920x1080 window and 9:16, 30720 > 9720: the height stays 1080, the width rounds from
    // 607.5 to 608 and x becomes 656.
    if (wide > tall) {
        b.height = wh;
        b.width = static_cast<int>(std::lround(static_cast<double>(wh) * aw / ah));
    } else {
        b.width = ww;
        b.height = static_cast<int>(std::lround(static_cast<double>(ww) * ah / aw));
    }
    // Extreme shapes can round to 0, so each side keeps at least one pixel.
    if (b.width < 1) b.width = 1;
    if (b.height < 1) b.height = 1;
    b.x = (ww - b.width) / 2;
    b.y = (wh - b.height) / 2;
    return b;
}

Vector2 Letterbox::WindowToScreen(Vector2 p, int windowHeight) const {
    float fromBottom = static_cast<float>(windowHeight) - p.y;
    return {p.x - static_cast<float>(x), fromBottom - static_cast<float>(y)};
}

}  // namespace platform
