#pragma once
#include <optional>
#include <string>

#include "platform/Vector2.h"

namespace platform {

class GameObject;

// Reads the interface as a person looking at the screen would, for the scenario runner and tests.
class UiQuery {
public:
    // Screen rectangle in pixels with y measured from the TOP of the screen, as a screenshot reads
    // (x, y is the upper-left corner). Only for interface elements (objects with a RectTransform).
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    static std::optional<Rect> ScreenRect(GameObject* g);
    // The string of the Text on the object, else of the first active Text below it (a button's label).
    static std::optional<std::string> Text(GameObject* g);
    // Whether the object's Button can click now (its flag and the canvas groups above it).
    static std::optional<bool> Interactable(GameObject* g);
    // Where to tap it, in input coordinates (pixels, origin bottom-left): the centre of an
    // interface element, or a world object's position through the main camera when in front of it.
    static std::optional<Vector2> ScreenCenter(GameObject* g);
    // Shown: active, on an active canvas, not faded out by canvas groups, and overlapping the screen.
    static bool Visible(GameObject* g);
};

}  // namespace platform
