/*
 * Answers what the canvas groups on an object and its ancestors add up to. The three static
 * queries share ForEachGroup, which walks from the object towards the root: alpha is multiplied
 * over the whole walk, while the two permission queries stop at the first group that refuses.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(CanvasGroup, Component) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {

// Calls f for every group that applies to g, innermost first, until f returns false or a group
// ignores its parents.
template <class F>
void ForEachGroup(const GameObject* g, F&& f) {
    for (const GameObject* o = g; o; o = o->parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            if (!f(*group)) return;
            // Sticks once set, so the object's remaining groups still count before the walk ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1;
    ForEachGroup(g, [&](const CanvasGroup& c) {
        // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
        a *= c.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    bool ok = true;
    // The assignment is also the return value, so a refusal ends the walk and stays in ok.
    ForEachGroup(g, [&](const CanvasGroup& c) { return ok = c.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& c) { return ok = c.blocksRaycasts; });
    return ok;
}

}  // namespace platform
