/*
 * Scrolls the content by changing its anchored position, either from drag events or from a
 * normalised position set by code. Both ways measure content and viewport as boxes in the
 * viewport's space, so the sums hold when the two have different parents or scales. BeginDrag
 * stores where pointer and content started, and Drag steps work from that pair until EndDrag or
 * disabling ends the drag. Outside a drag, LateUpdate clamps every frame.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(ScrollRect, Component) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType);
}

namespace {
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

// Takes the content's corners through world space into the viewport's space and puts an upright
// box around them, so a scaled or turned content is measured as it appears in the view. Returns
// false, with both boxes unset, when the content or the viewport is missing.
bool ScrollRect::ContentBounds(Bounds& c, Bounds& v) const {
    RectTransform* vp = view();
    RectTransform* ct = content.get();
    if (!vp || !ct) return false;
    const auto& vr = vp->GetRect();
    v = {vr.min(), vr.max()};
    Vector3 corners[4];
    ct->GetWorldCorners(corners);
    Matrix4x4 toView = vp->worldToLocalMatrix();
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint3x4(corners[i]);
        Vector2 q{p.x, p.y};
        if (i == 0) c = {q, q};
        c.min = {std::min(c.min.x, q.x), std::min(c.min.y, q.y)};
        c.max = {std::max(c.max.x, q.x), std::max(c.max.y, q.y)};
    }
    return true;
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* vp = view();
    RectTransform* ct = content.get();
    if (!vp || !ct) return;
    // A delta is a direction, not a point, so MultiplyVector is used to leave translation out. It
    // ends in the space of the content's parent, where the anchored position is counted.
    Vector3 world = vp->localToWorldMatrix().MultiplyVector({viewDelta.x, viewDelta.y, 0});
    Transform* parent = ct->parent();
    Vector3 local = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
    ct->SetAnchoredPosition(ct->anchoredPosition() + Vector2{local.x, local.y});
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds c, v;
    if (!ContentBounds(c, v)) return {};
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        // Hidden is how much longer the content is than the view, offset how far its low edge lies
        // before the view's. With a view of 0..100 and content of -50..250, hidden is 200 and
        // offset 50, so the position is 0.25.
        float hidden = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        float offset = Axis(v.min, a) - Axis(c.min, a);
        // Content that fits has nothing to divide by, so it reads as 0, or as 1 when its low edge
        // lies before the view's.
        Axis(out, a) = hidden <= 0.001f ? (offset > 0.001f ? 1.0f : 0.0f) : offset / hidden;
    }
    return out;
}

void ScrollRect::SetAxis(int a, float value) {
    Bounds c, v;
    if (!ContentBounds(c, v)) return;
    float hidden = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
    // Content that fits the view has no scroll range and stays where it is.
    if (hidden <= 0) return;
    if (movementType == ScrollMovement::Clamped) value = Mathf::Clamp01(value);
    // The inverse of normalizedPosition: with 200 hidden and a view starting at 0, a value of 0.25
    // puts the content's low edge at -50.
    float wantMin = Axis(v.min, a) - value * hidden;
    Vector2 d{};
    Axis(d, a) = wantMin - Axis(c.min, a);
    MoveContent(d);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Vector2 before = normalizedPosition();
    SetAxis(0, p.x);
    SetAxis(1, p.y);
    // Compares positions as measured, not as asked for, so a request that clamping turns into no
    // movement raises no event.
    if (!(normalizedPosition() == before)) onValueChanged.InvokeFor(this, "onValueChanged", normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::Clamp() {
    if (movementType != ScrollMovement::Clamped) return;
    Bounds c, v;
    if (!ContentBounds(c, v)) return;
    RectTransform* ct = content.get();
    Vector2 d{};
    for (int a = 0; a < 2; ++a) {
        float cmin = Axis(c.min, a), cmax = Axis(c.max, a);
        float vmin = Axis(v.min, a), vmax = Axis(v.max, a);
        float extra = (vmax - vmin) - (cmax - cmin);
        if (extra > 0) {
            // Smaller than the view: its pivot says where it rests.
            float pv = Axis(ct->pivot, a);
            // Widens the box to the view's size around the pivot, so the gap test below also finds
            // the resting place. Content 10..50 in a view 0..100 with pivot 0.5 has 60 to spare
            // and becomes -20..80; the gap of 20 at the high end then moves it to 30..70, the
            // middle.
            cmin -= extra * pv;
            cmax += extra * (1 - pv);
        }
        // The box is now at least as long as the view, so a gap can be open at one end at most.
        // The small tolerance ignores rounding errors that would otherwise move the content again
        // and again.
        if (cmin > vmin + 0.001f) Axis(d, a) = vmin - cmin;
        else if (cmax < vmax - 0.001f) Axis(d, a) = vmax - cmax;
    }
    if (d.x != 0 || d.y != 0) MoveContent(d);
}

bool ScrollRect::HandlesPointerEvent(EventTriggerType type) const {
    return type == EventTriggerType::InitializePotentialDrag || type == EventTriggerType::BeginDrag || type == EventTriggerType::Drag ||
           type == EventTriggerType::EndDrag;
}

void ScrollRect::OnPointerEvent(EventTriggerType type, PointerEventData& data) {
    RectTransform* vp = view();
    RectTransform* ct = content.get();
    if (!vp || !ct) return;
    switch (type) {
        case EventTriggerType::BeginDrag: {
            // From the press, so the content follows the finger from where it first touched.
            auto local = vp->ScreenPointToLocal(data.pressPosition);
            if (!local) return;
            dragging_ = true;
            pointerStart_ = *local;
            contentStart_ = ct->anchoredPosition();
            break;
        }
        case EventTriggerType::Drag: {
            if (!dragging_) return;
            auto local = vp->ScreenPointToLocal(data.position);
            if (!local) return;
            Vector2 before = normalizedPosition();
            Vector2 viewDelta = *local - pointerStart_;
            Vector3 world = vp->localToWorldMatrix().MultiplyVector({viewDelta.x, viewDelta.y, 0});
            Transform* parent = ct->parent();
            Vector3 d = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
            // Counted from the start of the drag, not from the last step, so errors don't add up.
            // A pointer dragged 30 past the clamped end must come back those 30 before the content
            // moves again.
            Vector2 pos = contentStart_;
            if (horizontal) pos.x += d.x;
            if (vertical) pos.y += d.y;
            ct->SetAnchoredPosition(pos);
            Clamp();
            // Read after clamping, so pulling against an end raises no event.
            Vector2 after = normalizedPosition();
            if (!(after == before)) onValueChanged.InvokeFor(this, "onValueChanged", after);
            break;
        }
        case EventTriggerType::EndDrag: dragging_ = false; break;
        default: break;
    }
}

void ScrollRect::LateUpdate() {
    // Catches content or viewport changed by other code. This correction moves the content without
    // calling onValueChanged.
    if (!dragging_) Clamp();
}

}  // namespace platform
