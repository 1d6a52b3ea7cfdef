#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

// How big a screen-space canvas's units are in pixels. Scaling with the screen size, the factor
// blends (in log space) between fitting the reference width (match 0) and the reference height
// (match 1): 2 ^ lerp(log2(w / refW), log2(h / refH), match). So the interface designed for
// 1080 x 1920 keeps its proportions on other phones.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace platform
