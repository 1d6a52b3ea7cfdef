#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// One-channel image that glyph bitmaps are packed into, row by row ("shelves"). It lives in the
// CPU's memory; the renderer uploads it again whenever `version` changes. When it is full it
// doubles in height (up to kMaxSize), keeping what it holds, so text never goes missing.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 512);

    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
        bool ok = false;
    };
    // Reserves room for a w x h bitmap and copies it in (rows top-down, `pixels` may be null).
    Slot Add(int w, int h, const std::uint8_t* pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Bumped on every change, so texture copies know they are stale.
    std::uint64_t version() const { return version_; }

    static constexpr int kMaxSize = 4096;
    static constexpr int kGap = 1;

private:
    bool Grow();

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace platform
