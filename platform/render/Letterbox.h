#pragma once
#include "platform/Vector2.h"

namespace platform {

// Fits the game's portrait picture into a window of any shape: the largest centred rectangle with
// the game's proportions (9:16), bars on the two sides that are left over. Also maps window points
// (origin top-left, y down, as window systems report them) to the game's screen pixels (origin
// bottom-left, y up, inside the picture).
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // the picture in window pixels, origin bottom-left

    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    static Letterbox Fit(int windowWidth, int windowHeight, int aspectWidth = kAspectWidth, int aspectHeight = kAspectHeight);

    // A point in window pixels from the top-left to screen pixels of the picture; points on the bars
    // come out beyond the picture's edges (the game treats them as off-screen).
    Vector2 WindowToScreen(Vector2 windowPoint, int windowHeight) const;
};

}  // namespace platform
