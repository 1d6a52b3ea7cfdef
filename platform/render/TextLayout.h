#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vector2.h"

namespace platform {

class Text;

// Places the glyphs of a label: lines split at '\n', each line aligned inside the label's
// rectangle as its alignment says, lines stacked by the font's line height times lineSpacing and
// the block centred on the anchor's row. Lengths are the label's own units (its font size is in
// them too), y up. The same code measures labels for layout, so what is drawn is what was measured.
class TextLayout {
public:
    struct Quad {
        float x0, y0, x1, y1;  // local rectangle of the glyph bitmap
        float u0, v0, u1, v1;  // atlas coordinates, v from the top of the atlas
        bool missing;          // the fallback box
    };
    struct Result {
        std::vector<Quad> quads;
        Vector2 size{};        // the measured block (widest line x all lines)
        int missingGlyphs = 0;
        bool fauxBold = false;
        bool hasFont = false;
        float fontSize = 0;    // the size drawn (smaller than the label's with best fit)
    };

    // Lays `text` out in the rectangle (x, y lower-left; local units), at the best-fit size for
    // its width when the label asks for it.
    static Result Layout(const Text& text, float x, float y, float width, float height);
    static Vector2 Measure(const Text& text);

    // Code points of UTF-8 text; a malformed sequence becomes U+FFFD.
    static std::vector<std::uint32_t> DecodeUtf8(const std::string& s);
};

}  // namespace platform
