#pragma once
#include "platform/Transform.h"
#include "platform/Vector2.h"

namespace platform {

// The transform of an interface element: a rectangle placed by anchors (fractions of the parent
// rectangle), a pivot, an offset from the anchors and a size. Layout resolves it to screen space.
class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; MarkDirty(); }

    // The rectangle in the parent's space; its x,y is the lower-left corner relative to the pivot of
    // the parent rectangle, as the layout computes it (filled in by the interface layout).
    struct Rect { float x = 0, y = 0, width = 0, height = 0; };
    Rect rect{};

    void CopyFrom(const Transform& other) override;

private:
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace platform
