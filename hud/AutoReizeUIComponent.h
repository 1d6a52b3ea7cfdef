#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

// Keeps an interface element inside screens narrower than the design: on such a screen the element
// shrinks by the ratio of the two aspect ratios (wider screens leave it alone). The design size is
// set in the scene.
class AutoReizeUIComponent : public platform::Component {
public:
    platform::Vector2 defaultScreensize{1080, 1920};

    void Start() override;
    // The scale factor for a screen of that size: below 1 on screens narrower than the design,
    // exactly 1 otherwise (and for sizes that are not positive).
    static float FitRatio(float screenWidth, float screenHeight, platform::Vector2 design);
};
