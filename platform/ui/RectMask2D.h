#pragma once
#include <optional>

#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Vector2.h"

namespace platform {

class GameObject;

// Clips everything below its object to its rectangle (a scroll view's viewport): the renderer
// draws only inside, and the pointer only hits what is inside.
class RectMask2D : public Component {
public:
    // False when an enabled mask at or above the object leaves the screen point outside.
    static bool Allows(const GameObject* g, Vector2 screenPoint);
    // The screen rectangle (origin bottom-left) the masks above leave for the object, if any mask.
    static std::optional<RectTransform::Rect> ClipRect(const GameObject* g);
};

}  // namespace platform
