/*
 * Gives labels their preferred size, which comes from an installed measuring function or, without
 * one, from an estimate based on character and line counts. Width and height both go through
 * preferredSize, so they agree on the source.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Text, Graphic) {
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("font", &Text::font)
        .Field("lineSpacing", &Text::lineSpacing);
}

namespace {

// A static inside a function is built on first use, so installing a measure during program start
// does not depend on initialisation order.
Text::MeasureFunction& Measure() {
    static Text::MeasureFunction f;
    return f;
}

}  // namespace

void Text::SetMeasureFunction(MeasureFunction measure) { Measure() = std::move(measure); }

Vector2 Text::EstimateSize(const Text& t) {
    int lines = 1, longest = 0, current = 0;
    for (unsigned char ch : t.text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        if ((ch & 0xC0) == 0x80) continue;  // continuation byte: same character
        longest = std::max(longest, ++current);
    }
    float em = static_cast<float>(std::max(t.fontSize, 0));
    float width = static_cast<float>(longest) * em * 0.55f * (t.bold ? 1.05f : 1.0f);
    float height = t.text.empty() ? 0 : static_cast<float>(lines) * em * 1.2f * t.lineSpacing;
    return {width, height};
}

Vector2 Text::preferredSize() const { return Measure() ? Measure()(*this) : EstimateSize(*this); }
float Text::preferredWidth() const { return preferredSize().x; }
float Text::preferredHeight() const { return preferredSize().y; }

}  // namespace platform
