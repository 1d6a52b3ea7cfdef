#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Transform.h"
#include "platform/Vector2.h"

namespace platform {

class Canvas;
class CanvasScaler;
class LayoutController;

// The transform of an interface element: a rectangle placed by anchors (fractions of the parent
// rectangle), a pivot, an offset from the anchors and a size.
//
// Under a parent RectTransform the local x, y of the transform is derived: it is the anchor
// reference point in the parent's rectangle plus anchoredPosition. On a screen-space canvas the
// world space is screen pixels (origin bottom-left, y up), so `position()` of an element is its
// pivot's screen point. Moving an element by its transform (SetPosition / SetLocalPosition, as
// tweens and the game do) is taken over into anchoredPosition the next time the element resolves,
// so the element stays where it was put even when its parent later changes size.
//
// Resolving is cheap and done on demand: every setter here resolves the element and its subtree at
// once, every read of the rectangle (GetRect, GetWorldCorners, screenRect) resolves the chain
// above first, and the event system resolves every canvas once per frame. Writing the public
// anchor and pivot fields directly is seen by the next read or the next frame; use the setters
// when `position()` must be right immediately.
class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax); }
    void SetAnchorMax(Vector2 v) { SetAnchors(anchorMin, v); }
    void SetPivot(Vector2 p);
    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    enum class Axis { Horizontal, Vertical };
    // Makes the rectangle that wide (or tall) whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this element's own space: x, y is the lower-left corner relative to the
    // pivot (so x = -pivot.x * width). Kept up to date by resolving; GetRect resolves first.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        Vector2 min() const { return {x, y}; }
        Vector2 max() const { return {x + width, y + height}; }
        Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        Vector2 size() const { return {width, height}; }
        bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
        bool operator==(const Rect&) const = default;
    };
    Rect rect{};
    const Rect& GetRect() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Bounding rectangle in screen pixels, origin bottom-left. Elements of world-space canvases are
    // projected through their canvas's camera (or the main camera); with none the rectangle is empty.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The screen point in this element's own space (the plane of the rectangle), if it reaches it.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint) const;

    // The outermost canvas above (or on) this element, or nullptr.
    Canvas* rootCanvas() const;
    // Resolves this element (and what is above it) and everything below it now.
    void ForceUpdateRectTransforms() { ResolveSubtree(); }

    void CopyFrom(const Transform& other) override;

    // Layout internals: a layout group places its children without resolving each one in turn.
    void SetDrivenValues(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Resolves the chain from the outermost RectTransform down to this one.
    void ResolveChain();

private:
    RectTransform* parentRect() const;
    struct Lookups;
    void ResolveSelf();
    void ResolveSelf(const Lookups& l);
    void ResolveSelfNow(Canvas* canvas);
    void ResolveSubtree();
    void ResolveBelow();
    void ResolveChildren();
    void CollectBelow(std::vector<RectTransform*>& out) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // What of this object resolving asks for on every pass, looked up again only when the
    // object gained or lost a component (its GameObject's componentsStamp).
    struct Lookups {
        std::uint64_t version = ~std::uint64_t{0};
        Canvas* canvas = nullptr;  // this object's own canvas
        CanvasScaler* scaler = nullptr;  // and its scaler
        std::vector<std::pair<Component*, LayoutController*>> layouts;
    };
    const Lookups& lookups() const;
    const Lookups& RefreshLookups() const;
    void ApplyGroup();
    void ApplyGroup(const Lookups& l);
    mutable Lookups lookups_;

    // What the last resolve read and left, bit for bit. Resolving an element without a canvas of
    // its own is a fixed point: from the same fields, the same parent rectangle and the same local
    // x, y it writes nothing new, so it is left out. A frame's pass then costs a comparison for
    // every element that did not change.
    struct Resolved {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 local;  // local x, y and the layout's own record of it
        Rect parent, rect;
        bool hasParent = false;
        bool valid = false;
    };
    bool StillResolved(const RectTransform* parent) const;
    void RememberResolved(const RectTransform* parent);
    Resolved resolved_;
    // The same for a root screen-space canvas at the top of its scene, which covers the screen:
    // what it covered (screen size and scale) and the turn, scale and place it was given.
    struct Covered {
        float width = 0, height = 0, scale = 0;
        Vector3 local, localScale;
        Quaternion localRotation;
        bool valid = false;
    };
    static bool CoversScreen(const Lookups& l);
    Covered CoveredNow(const Lookups& l) const;
    bool StillCovering(const Lookups& l) const;
    Covered covered_;
    // The elements below this one in the order a pass resolves them (each before its children),
    // gathered again only when the hierarchy changed (HierarchyVersion::structure).
    struct Below {
        std::uint64_t structure = ~std::uint64_t{0};
        std::vector<RectTransform*> order;
    };
    Below below_;

    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    // The local x, y the layout last wrote: a different value means the transform was moved by
    // something else, which the next resolve takes over into anchoredPosition.
    mutable Vector2 layoutLocal_{};
};

}  // namespace platform
