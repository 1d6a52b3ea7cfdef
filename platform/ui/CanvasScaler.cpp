/*
 * Works out a canvas's scale factor from its settings and the screen size. ScaleFor returns the
 * fixed factor or blends the width and height ratios, and falls back to 1 with a logged error when
 * the sizes or the factor are not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Mathf.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(CanvasScaler, Component) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (scaleFactor > 0) return scaleFactor;
        Log::Error("canvas scaler on '" + name() + "': scale factor must be positive; using 1");
        return 1;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) {
        Log::Error("canvas scaler on '" + name() + "': reference resolution and screen must be positive; using 1");
        return 1;
    }
    float match = Mathf::Clamp01(matchWidthOrHeight);
    float logW = std::log2(w / referenceResolution.x);
    float logH = std::log2(h / referenceResolution.y);
    // For a 1080 x 2400 screen and a 1080 x 1920 reference the ratios are 1 and 1.25; match 0.5
    // gives their geometric mean, about 1.118.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match));
}

}  // namespace platform
