#pragma once
#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <class E>
struct EnumNames;
template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

// A label. Until the renderer measures real glyphs (it installs SetMeasureFunction), sizes come
// from a fixed estimate, so layout that depends on text width is deterministic in tests.
class Text : public Graphic {
public:
    std::string text;  // UTF-8; '\n' breaks lines
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 1;
    std::string font;  // font resource; empty for the default
    float lineSpacing = 1;
    // Best fit: a line wider than the label's rectangle is drawn smaller, down to minFontSize, so
    // it fits across (outline included); fontSize stays the size asked for.
    bool bestFit = false;
    int minFontSize = 10;

    // The size the label is drawn at in a rectangle that wide: fontSize, or with bestFit the
    // largest size (not below minFontSize) at which the widest line fits.
    int FittedFontSize(float width) const;

    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 preferredSize() const override;

    using MeasureFunction = std::function<Vector2(const Text&)>;
    // Replaces the estimate for every text (an empty function restores it).
    static void SetMeasureFunction(MeasureFunction measure);
    // The built-in estimate: 0.55 em per character (5% more when bold), 1.2 em per line.
    static Vector2 EstimateSize(const Text& text);
};

}  // namespace platform
