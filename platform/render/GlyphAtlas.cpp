/*
 * Packs glyph bitmaps onto shelves in one byte image. Add starts a new shelf when the current one
 * has too little width left, calls Grow when the image is too short, then moves the shelf cursor
 * on.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

bool GlyphAtlas::Grow() {
    if (height_ >= kMaxSize) return false;
    height_ *= 2;
    // The width, and so the row stride, stays the same: old pixels keep their offsets and the new
    // rows are zeros.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Add(int w, int h, const std::uint8_t* src) {
    Slot s;
    if (w <= 0 || h <= 0 || w + kGap > width_) return s;
    if (shelfX_ + w + kGap > width_) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kGap > height_)
        if (!Grow()) return s;
    s = {shelfX_, shelfY_, w, h, true};
    if (src)
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(shelfY_ + row) * width_ + shelfX_], src + static_cast<std::size_t>(row) * w,
                        static_cast<std::size_t>(w));
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++version_;
    return s;
}

}  // namespace platform
