/*
 * Turns a label's string into positioned glyph quads, or just into its measured size. Both paths
 * decode UTF-8 to code points, split them into lines whose widths are in ems, and scale those by
 * the font size. Layout then walks a pen along each line and emits quads. Their atlas coordinates
 * stay in pixels until the last glyph has been fetched, because a fetch may grow the shared atlas.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/FontLibrary.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

struct Line {
    std::vector<std::uint32_t> chars;
    float width = 0;  // ems
};

// Starts with one line, so empty text still has the height of one line and "a\n" that of two.
// Widths add kerning between neighbours only, just as the pen in Layout moves; if the two
// differed, centred and right-aligned lines would drift.
std::vector<Line> SplitLines(Font& font, const std::vector<std::uint32_t>& cps) {
    std::vector<Line> lines(1);
    for (std::uint32_t cp : cps) {
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        if (cp == '\r') continue;
        lines.back().chars.push_back(cp == '\t' ? ' ' : cp);
    }
    for (Line& l : lines) {
        for (std::size_t i = 0; i < l.chars.size(); ++i) {
            l.width += font.GetGlyph(l.chars[i]).advance;
            if (i + 1 < l.chars.size()) l.width += font.Kerning(l.chars[i], l.chars[i + 1]);
        }
    }
    return lines;
}

// Anchors number the nine positions row by row: value 5 gives column 5 % 3 = 2 and row 5 / 3 = 1,
// so right and middle.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

std::vector<std::uint32_t> TextLayout::DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = c;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1Fu;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0Fu;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07u;
        else extra = 99;
        // 99 marks a byte that cannot start a sequence; the length test stops a sequence cut off
        // by the end of the string. C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        bool ok = extra != 99 && i + extra < n;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so decoding resumes at the next possible start: E2 82 41 gives
            // U+FFFD twice and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextLayout::Result TextLayout::Layout(const Text& text, float x, float y, float width, float height) {
    Result r;
    const int fitted = text.FittedFontSize(width);
    r.fontSize = static_cast<float>(fitted);
    FontLibrary::Face face = FontLibrary::Instance().Get(text.font, text.bold);
    if (!face.font) return r;
    r.hasFont = true;
    r.fauxBold = face.fauxBold;
    Font& font = *face.font;
    const float size = static_cast<float>(std::max(fitted, 0));
    const float lineH = font.lineHeight() * size * (text.lineSpacing > 0 ? text.lineSpacing : 1.0f);
    std::vector<Line> lines = SplitLines(font, DecodeUtf8(text.text));
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width * size);
    r.size = {widest, lineH * static_cast<float>(lines.size())};

    const float blockH = r.size.y;
    // Upper edge of the block. In a rectangle from 0 to 100 a block 40 high starts at 100, 70 or
    // 40 for upper, middle and lower.
    float top = y + height;  // upper
    if (Row(text.alignment) == 1) top = y + height * 0.5f + blockH * 0.5f;
    if (Row(text.alignment) == 2) top = y + blockH;
    // Each line's ascent-to-descent span is centred in its line box.
    const float centreToBaseline = (font.ascent() + font.descent()) * 0.5f * size;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float lw = l.width * size;
        float pen = x;
        if (Column(text.alignment) == 1) pen = x + (width - lw) * 0.5f;
        if (Column(text.alignment) == 2) pen = x + width - lw;
        // The centre of line li lies li + 0.5 line heights below the top. Ascent 0.8 and descent
        // -0.2 at size 10 put the baseline 3 units under it.
        float baseline = top - lineH * (static_cast<float>(li) + 0.5f) - centreToBaseline;
        for (std::size_t i = 0; i < l.chars.size(); ++i) {
            const Font::Glyph& g = font.GetGlyph(l.chars[i]);
            if (g.missing) ++r.missingGlyphs;
            // A glyph without a bitmap gets no quad but still moves the pen.
            if (g.atlasW > 0)
                // Atlas pixels for now: adding a later glyph may still grow the atlas.
                r.quads.push_back({pen + g.x0 * size, baseline + g.y0 * size, pen + g.x1 * size, baseline + g.y1 * size,
                                   static_cast<float>(g.atlasX), static_cast<float>(g.atlasY), static_cast<float>(g.atlasX + g.atlasW),
                                   static_cast<float>(g.atlasY + g.atlasH), g.missing});
            pen += g.advance * size;
            if (i + 1 < l.chars.size()) pen += font.Kerning(l.chars[i], l.chars[i + 1]) * size;
        }
    }
    const GlyphAtlas& atlas = FontLibrary::Instance().atlas();
    const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
    for (Quad& q : r.quads) {
        q.u0 /= aw;
        q.u1 /= aw;
        q.v0 /= ah;
        q.v1 /= ah;
    }
    return r;
}

// Works at the label's own fontSize, as there is no width to fit to, and falls back to an estimate
// without a font.
Vector2 TextLayout::Measure(const Text& text) {
    FontLibrary::Face face = FontLibrary::Instance().Get(text.font, text.bold);
    if (!face.font) return Text::EstimateSize(text);
    const float size = static_cast<float>(std::max(text.fontSize, 0));
    const float lineH = face.font->lineHeight() * size * (text.lineSpacing > 0 ? text.lineSpacing : 1.0f);
    std::vector<Line> lines = SplitLines(*face.font, DecodeUtf8(text.text));
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width * size);
    return {widest, lineH * static_cast<float>(lines.size())};
}

}  // namespace platform
