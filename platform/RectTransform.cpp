#include "platform/RectTransform.h"

namespace platform {

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition_ = p;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    sizeDelta_ = s;
    MarkDirty();
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
        rect = r->rect;
    }
}

}  // namespace platform
