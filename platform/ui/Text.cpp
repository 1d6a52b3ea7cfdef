/*
 * Makes a label's fields known by name to the component registry and answers how much room its
 * text takes. Each size question goes through preferredSize, which asks the one measure function
 * shared by all labels, or the built-in estimate while none is installed. Best fit builds on the
 * same answer, so replacing the measure also changes the sizes labels are drawn at.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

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
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

namespace {

// Built on first use, so it can be set during static initialization. It starts empty, which tests
// false.
Text::MeasureFunction& Measure() {
    static Text::MeasureFunction f;
    return f;
}

}  // namespace

void Text::SetMeasureFunction(MeasureFunction measure) { Measure() = std::move(measure); }

Vector2 Text::EstimateSize(const Text& t) {
    // "ab\nabcd" at size 10 has 2 lines and a longest of 4: 22 wide, 24 high at normal spacing.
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

int Text::FittedFontSize(float width) const {
    if (!bestFit || fontSize <= 0) return fontSize;
    const float measured = preferredSize().x;
    // The outline takes its width on both sides and does not shrink with the text.
    const float room = width - (outline ? 2 * std::max(outlineWidth, 0.0f) : 0.0f);
    if (measured <= room || measured <= 0) return fontSize;
    // Widths grow with the size, so one step finds the size; the floor keeps it inside.
    const int fitted = static_cast<int>(std::floor(static_cast<float>(fontSize) * std::max(room, 0.0f) / measured));
    // The lower bound must not exceed the upper one, so a fontSize of 8 with a minimum of 10 stays
    // 8.
    return std::clamp(fitted, std::min(minFontSize, fontSize), fontSize);
}

Vector2 Text::preferredSize() const { return Measure() ? Measure()(*this) : EstimateSize(*this); }
float Text::preferredWidth() const { return preferredSize().x; }
float Text::preferredHeight() const { return preferredSize().y; }

}  // namespace platform
