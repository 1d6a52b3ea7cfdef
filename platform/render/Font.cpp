/*
 * Parses a font with stb_truetype and turns characters into atlas bitmaps with quads measured in
 * ems. FromBytes fills the metrics; after that GetGlyph answers from its cache or, on a miss,
 * renders the character or takes the shared box, and stores the result. The atlas is not owned and
 * must stay alive as long as new glyphs are requested. With a null atlas real glyphs still get
 * their advance, but no bitmap.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Static, so another part of the program may carry its own copy of the library.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/Log.h"

namespace platform {

struct Font::Impl {
    // stb_truetype does not copy the file: info points into these bytes, so they must stay in
    // place and unchanged while info is in use.
    std::string bytes;
    stbtt_fontinfo info{};
    float emScale = 1;  // font units to ems
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::string bytes, const std::string& name, GlyphAtlas* atlas) {
    std::unique_ptr<Font> f(new Font());
    f->name_ = name;
    f->atlas_ = atlas;
    f->impl_->bytes = std::move(bytes);
    // Taken after the move, because a short string's characters change address when the string is
    // moved.
    auto* data = reinterpret_cast<const unsigned char*>(f->impl_->bytes.data());
    // stb_truetype is given no length, so data too short for a font header is turned away before
    // it is read.
    int offset = f->impl_->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, data, offset)) {
        Log::Error("font '" + name + "' is not a TrueType font");
        return nullptr;
    }
    // One divided by the units per em: in a 2048-unit font an advance of 1024 becomes 0.5 em.
    f->impl_->emScale = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&f->impl_->info, &a, &d, &g);
    f->ascent_ = static_cast<float>(a) * f->impl_->emScale;
    f->descent_ = static_cast<float>(d) * f->impl_->emScale;
    f->lineGap_ = static_cast<float>(g) * f->impl_->emScale;
    return f;
}

int Font::GlyphIndex(std::uint32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)); }

bool Font::HasGlyph(std::uint32_t cp) const { return cp == ' ' || GlyphIndex(cp) != 0; }

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    int a = GlyphIndex(left), b = GlyphIndex(right);
    // Index 0 means the font lacks the character, and the box drawn in its place has no kerning
    // pairs.
    if (!a || !b) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, a, b)) * impl_->emScale;
}

// A hollow box a little narrower than an 'M', drawn as a distance field like real glyphs.
Font::Glyph Font::MakeFallback() {
    Glyph g;
    g.missing = true;
    const float em = kPixelsPerEm;
    const float boxW = 0.5f * em, boxH = 0.7f * em, stroke = 0.07f * em;
    const int pad = kPadding;
    // At 40 pixels per em the box is 20 by 28; with 8 pixels of padding on each side the bitmap is
    // 36 by 44.
    const int w = static_cast<int>(std::ceil(boxW)) + 2 * pad, h = static_cast<int>(std::ceil(boxH)) + 2 * pad;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h));
    // Centre line of the stroke: a rectangle inset by half a stroke.
    const float hx = boxW * 0.5f - stroke * 0.5f, hy = boxH * 0.5f - stroke * 0.5f;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            float x = static_cast<float>(col) + 0.5f - static_cast<float>(w) * 0.5f;
            float y = static_cast<float>(row) + 0.5f - static_cast<float>(h) * 0.5f;
            float qx = std::fabs(x) - hx, qy = std::fabs(y) - hy;
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float box = outside + std::min(std::max(qx, qy), 0.0f);  // signed distance to that rectangle
            float dist = std::fabs(box) - stroke * 0.5f;              // to the stroke's edge
            // On the stroke's centre line dist is -1.4, which gives 128 + 22.4, stored as 150. The
            // edge gives 128, and 8 pixels outside it the value reaches 0, just as the padding
            // ends.
            float v = kOnEdge - dist * kDistanceScale;
            px[static_cast<std::size_t>(row * w + col)] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    GlyphAtlas::Slot s = atlas_ ? atlas_->Add(w, h, px.data()) : GlyphAtlas::Slot{};
    const float side = 0.05f;
    g.advance = 0.6f;
    // The quad includes the padding: x runs from -0.15 to 0.75 and y from -0.2 to 0.9, while the
    // visible box spans 0.05 to 0.55 and stands on the baseline.
    g.x0 = side - pad / em;
    g.x1 = g.x0 + w / em;
    g.y0 = -pad / em;
    g.y1 = g.y0 + h / em;
    if (s.ok) {
        g.atlasX = s.x;
        g.atlasY = s.y;
        g.atlasW = s.width;
        g.atlasH = s.height;
    }
    return g;
}

const Font::Glyph& Font::GetGlyph(std::uint32_t cp) {
    // References handed out earlier stay valid as the cache grows, because unordered_map does not
    // move its elements on a rehash.
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    int index = GlyphIndex(cp);
    if (index == 0 && cp != ' ') {
        if (!hasFallback_) {
            // Made once, so missing characters share one bitmap instead of each taking atlas
            // space.
            fallback_ = MakeFallback();
            hasFallback_ = true;
        }
        return glyphs_.emplace(cp, fallback_).first->second;
    }
    Glyph g;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * impl_->emScale;
    const float scale = impl_->emScale * kPixelsPerEm;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale, index, kPadding, static_cast<unsigned char>(kOnEdge), kDistanceScale, &w,
                                           &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0 && atlas_) {
        GlyphAtlas::Slot s = atlas_->Add(w, h, sdf);
        if (s.ok) {
            const float em = kPixelsPerEm;
            g.x0 = static_cast<float>(xoff) / em;
            g.x1 = static_cast<float>(xoff + w) / em;
            // yoff is the bitmap's top relative to the baseline with y down, so the signs flip:
            // yoff -38 with h 46 gives y1 0.95 and y0 -0.2.
            g.y1 = static_cast<float>(-yoff) / em;
            g.y0 = static_cast<float>(-yoff - h) / em;
            g.atlasX = s.x;
            g.atlasY = s.y;
            g.atlasW = s.width;
            g.atlasH = s.height;
        } else {
            Log::Error("glyph atlas is full; character " + std::to_string(cp) + " of font '" + name_ + "' is not drawn");
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Stored even when the atlas had no room, so the character keeps its advance, and the error is
    // logged once rather than at each use.
    return glyphs_.emplace(cp, g).first->second;
}

}  // namespace platform
