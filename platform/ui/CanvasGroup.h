#pragma once
#include "platform/Component.h"

namespace platform {

class GameObject;

// Fades, locks or hides from the pointer a whole subtree of the interface. Groups multiply down the
// hierarchy until one says ignoreParentGroups. Only enabled groups on active objects count.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on the object and above it say for it.
    static float EffectiveAlpha(const GameObject* g);
    static bool AllowsInteraction(const GameObject* g);
    static bool AllowsRaycasts(const GameObject* g);
};

}  // namespace platform
