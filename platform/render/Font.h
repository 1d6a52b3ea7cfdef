#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/GlyphAtlas.h"

namespace platform {

// A TrueType font: metrics for laying text out and glyphs rendered on demand as signed-distance
// bitmaps into a shared atlas (one bitmap serves every size, and outlines and faux bold come from
// the same pixels). Lengths are in ems (multiply by the font size). A character the font lacks
// gets a hollow box glyph, so missing characters show as boxes rather than vanishing.
class Font {
public:
    ~Font();

    // nullptr (and an error line naming `name`) when the bytes are not a font.
    static std::unique_ptr<Font> FromBytes(std::string bytes, const std::string& name, GlyphAtlas* atlas);

    struct Glyph {
        float advance = 0;                       // ems
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;    // quad around the pen on the baseline, ems, y up
        int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;  // bitmap in the atlas (0 size: blank)
        bool missing = false;                    // the fallback box
    };
    const Glyph& GetGlyph(std::uint32_t codepoint);
    bool HasGlyph(std::uint32_t codepoint) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;  // ems

    float ascent() const { return ascent_; }    // ems above the baseline
    float descent() const { return descent_; }  // ems below (negative)
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const std::string& name() const { return name_; }

    // Signed-distance settings shared with the text shader: a glyph is drawn kPixelsPerEm tall in
    // the atlas; the edge sits at kOnEdge and each atlas pixel away from it changes the value by
    // kDistanceScale, for kPadding pixels on every side.
    static constexpr int kPixelsPerEm = 40;
    static constexpr int kPadding = 8;
    static constexpr int kOnEdge = 128;
    static constexpr float kDistanceScale = 16.0f;

private:
    Font();
    Glyph MakeFallback();
    int GlyphIndex(std::uint32_t codepoint) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    GlyphAtlas* atlas_ = nullptr;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    Glyph fallback_;
    bool hasFallback_ = false;
};

}  // namespace platform
