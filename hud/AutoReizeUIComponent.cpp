/*
 * Compares the screen's width-to-height ratio with the design's once, at Start, and shrinks the
 * element if the screen is narrower.
 */
#include "hud/AutoReizeUIComponent.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"

// Registers the design size by name as a field.
STACKFRONT_REGISTER_COMPONENT(AutoReizeUIComponent, platform::Component) {
    type.Field("defaultScreensize", &AutoReizeUIComponent::defaultScreensize);
}

// A 1080 by 2400 screen has ratio 0.45 against 0.5625 for 1080 by 1920, so the result is 0.8.
float AutoReizeUIComponent::FitRatio(float screenWidth, float screenHeight, platform::Vector2 design) {
    if (screenWidth <= 0 || screenHeight <= 0 || design.x <= 0 || design.y <= 0) return 1;
    const float screenRatio = screenWidth / screenHeight;
    const float designRatio = design.x / design.y;
    return screenRatio < designRatio ? screenRatio / designRatio : 1;
}

// The scale is replaced, not multiplied, so an earlier local scale is lost.
void AutoReizeUIComponent::Start() {
    if (defaultScreensize.x <= 0 || defaultScreensize.y <= 0) {
        platform::Log::Error("AutoReizeUIComponent: the design size must be positive");
        return;
    }
    const float r = FitRatio(static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height()),
                             defaultScreensize);
    // Only narrower screens touch the scale; z goes to 0 as the flat element needs no depth.
    if (r < 1) transform()->SetLocalScale({r, r, 0});
}
