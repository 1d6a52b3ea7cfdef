/*
 * Answers for pointer hits and for drawing which part of the screen the masks leave to an object.
 * Both functions walk from the object itself up to the root and skip masks that are inactive or
 * disabled. No result is stored, so moved or switched masks count at once.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(RectMask2D, Component) {}

bool RectMask2D::Allows(const GameObject* g, Vector2 p) {
    for (const GameObject* o = g; o; o = o->parent()) {
        auto* m = o->GetComponent<RectMask2D>();
        RectTransform* rt = o->rectTransform();
        if (m && rt && m->isActiveAndEnabled() && !rt->ContainsScreenPoint(p)) return false;
    }
    return true;
}

std::optional<RectTransform::Rect> RectMask2D::ClipRect(const GameObject* g) {
    std::optional<RectTransform::Rect> clip;
    for (const GameObject* o = g; o; o = o->parent()) {
        auto* m = o->GetComponent<RectMask2D>();
        RectTransform* rt = o->rectTransform();
        if (!m || !rt || !m->isActiveAndEnabled()) continue;
        RectTransform::Rect r = rt->screenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        // Overlap of the two rectangles: x spans 0..100 and 60..150 leave 60..100, a width of 40.
        float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        float x1 = std::min(clip->x + clip->width, r.x + r.width), y1 = std::min(clip->y + clip->height, r.y + r.height);
        // Masks that don't overlap give a size of zero, not a negative one. The result still holds
        // a value, which tells "nothing visible" from "no mask".
        clip = RectTransform::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

}  // namespace platform
