/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and converts between that rectangle and the screen. Resolving runs from the top down, because an
 * element is placed in its parent's rect: ResolveChain handles the ancestors and the element,
 * ResolveBelow its descendants, with layout groups run between a parent and its children.
 * Remembered inputs and results let unchanged elements be skipped. Setters resolve the chain,
 * change a value, then resolve the subtree; queries resolve the chain before they read.
 */
#include "platform/RectTransform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Camera.h"
#include "platform/ComponentCast.h"
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutController.h"

namespace platform {
namespace {

// Each axis has its own factor, and nothing is clamped, so a pivot outside 0 to 1 extrapolates
// beyond the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Equal to the bit: a zero of the other sign or a NaN counts as a change.
// Each gives the bits that differ (none: the same), so a run of comparisons needs no branch.
static_assert(sizeof(Vector2) == sizeof(std::uint64_t));
// (memcpy, not std::bit_cast: the browser build's standard library lacks it.)
std::uint64_t Bits(Vector2 v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}
std::uint64_t Diff(Vector2 a, Vector2 b) { return Bits(a) ^ Bits(b); }
std::uint64_t Diff(const RectTransform::Rect& a, const RectTransform::Rect& b) {
    return Diff(Vector2{a.x, a.y}, Vector2{b.x, b.y}) | Diff(Vector2{a.width, a.height}, Vector2{b.width, b.height});
}

}  // namespace

// The cached pointers are used only while the object's components stamp equals the one they were
// read under. The result refers to the member itself, so a later refresh changes it in place.
inline const RectTransform::Lookups& RectTransform::lookups() const {
    GameObject* g = gameObject();
    const std::uint64_t version = g ? g->componentsStamp() : 0;
    if (lookups_.version == version) return lookups_;
    return RefreshLookups();
}

const RectTransform::Lookups& RectTransform::RefreshLookups() const {
    GameObject* g = gameObject();
    lookups_.version = g ? g->componentsStamp() : 0;
    lookups_.canvas = nullptr;
    lookups_.scaler = nullptr;
    lookups_.layouts.clear();
    if (g) {
        lookups_.canvas = g->GetComponent<Canvas>();
        lookups_.scaler = g->GetComponent<CanvasScaler>();
        // Each entry keeps two pointers to one component: the first answers whether it is active,
        // the second does the layout.
        for (auto& c : g->components())
            if (auto* lc = ComponentCast<LayoutController>(c.get())) lookups_.layouts.emplace_back(c.get(), lc);
    }
    return lookups_;
}

// Lets the layout group of this object (if one is active) place its children.
void RectTransform::ApplyGroup() { ApplyGroup(lookups()); }

inline void RectTransform::ApplyGroup(const Lookups& l) {
    if (l.layouts.empty()) return;
    // A copy: a layout that changes the hierarchy must not pull the list from under the loop.
    const auto layouts = l.layouts;
    for (auto [c, lc] : layouts)
        if (c->isActiveAndEnabled()) lc->ApplyLayout(*this);
}

inline RectTransform* RectTransform::parentRect() const {
    GameObject* g = gameObject();
    return g && g->parent() ? g->parent()->rectTransform() : nullptr;
}

// The point in the parent's rect from which anchoredPosition_ is measured. For a parent with x =
// -400 and width 800, anchors 0 to 1 and pivot 0.5 give -400 + 400 = 0, the parent's centre.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 a = Lerp2(anchorMin, anchorMax, pivot);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

inline bool RectTransform::StillResolved(const RectTransform* p) const {
    const Resolved& r = resolved_;
    if (!r.valid || r.hasParent != (p != nullptr)) return false;
    // The remembered local position must match both layoutLocal_ and localPosition_, so an element
    // moved since the last resolve is resolved again. Comparing rect as well catches a result that
    // was overwritten.
    std::uint64_t d = Diff(r.anchorMin, anchorMin) | Diff(r.anchorMax, anchorMax) | Diff(r.pivot, pivot) |
                      Diff(r.anchoredPosition, anchoredPosition_) | Diff(r.sizeDelta, sizeDelta_) | Diff(r.local, layoutLocal_) |
                      Diff(r.local, Vector2{localPosition_.x, localPosition_.y}) | Diff(r.rect, rect);
    // The parent's position is no input, since the result is relative to the parent; only its rect
    // matters.
    if (p) d |= Diff(r.parent, p->rect);
    return d == 0;
}

// Call this after a resolve: it records the results next to the inputs, and StillResolved checks
// both.
void RectTransform::RememberResolved(const RectTransform* p) {
    resolved_ = {anchorMin, anchorMax, pivot, anchoredPosition_, sizeDelta_, layoutLocal_, p ? p->rect : Rect{}, rect, p != nullptr, true};
}

void RectTransform::ResolveSelf() { ResolveSelf(lookups()); }

// A root screen-space canvas covers the screen; every other element is placed in its parent.
bool RectTransform::CoversScreen(const Lookups& l) {
    // An overlay canvas nested in another canvas fails the last test and is placed in its parent
    // like any other element.
    return l.canvas && l.canvas->renderMode == RenderMode::ScreenSpaceOverlay && l.canvas->isRootCanvas();
}

// The screen a covering canvas with no transform above it covers: its size and the canvas's
// scaleFactor(), from the scaler looked up with the canvas.
RectTransform::Covered RectTransform::CoveredNow(const Lookups& l) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    CanvasScaler* scaler = l.scaler;
    return {w, h, !scaler || !scaler->enabled() ? 1.0f : scaler->ScaleFor(w, h), localPosition_, localScale_, localRotation_, true};
}

bool RectTransform::StillCovering(const Lookups& l) const {
    // With a transform above, the result also depends on that transform's position, rotation and
    // scale, which covered_ does not record, so such a canvas is worked out again each time.
    if (!covered_.valid || parent()) return false;
    const Covered now = CoveredNow(l);
    // Bitwise, so a NaN equals itself and does not force a resolve on every pass.
    auto bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return bits(covered_.width, now.width) && bits(covered_.height, now.height) && bits(covered_.scale, now.scale) &&
           bits(covered_.local, now.local) && bits(covered_.localScale, now.localScale) && bits(covered_.localRotation, now.localRotation) &&
           StillResolved(nullptr);
}

inline void RectTransform::ResolveSelf(const Lookups& l) {
    const bool covers = CoversScreen(l);
    if (covers ? StillCovering(l) : StillResolved(parentRect())) return;
    ResolveSelfNow(l.canvas);
    // Cleared first, so that an element which stops covering the screen leaves no old record
    // behind. The records below are taken after the resolve because they include the values it
    // wrote.
    covered_.valid = false;
    if (!covers) {
        RememberResolved(parentRect());
    } else if (!parent()) {
        covered_ = CoveredNow(l);
        RememberResolved(nullptr);
    }
}

void RectTransform::ResolveSelfNow(Canvas* canvas) {
    Vector2 size;
    if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay && canvas->isRootCanvas()) {
        // Covers the screen: world units are pixels, the canvas's own units are pixels / scale.
        float s = canvas->scaleFactor();
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // On a 1920 x 1080 screen with scale 2 the canvas is 960 x 540 of its own units, and the
        // local scale of 2 brings it back to full size.
        size = {w / s, h / s};
        // The layout values of a covering canvas are outputs: whatever was set before is
        // overwritten here.
        anchorMin = anchorMax = {0, 0};
        pivot = {0.5f, 0.5f};
        sizeDelta_ = size;
        anchoredPosition_ = {w * 0.5f, h * 0.5f};
        Vector3 world{w * 0.5f, h * 0.5f, 0};
        Transform* p = parent();
        Vector3 local = p ? p->InverseTransformPoint(world) : world;
        Vector3 scale{s, s, s};
        if (p) {
            Vector3 ps = p->lossyScale();
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            // Cancels the parent's scale so that the world scale comes out as s: for s = 2 under a
            // parent scale of 4 the local scale is 0.5. An axis with zero parent scale takes s
            // undivided.
            scale = {div(s, ps.x), div(s, ps.y), div(s, ps.z)};
        }
        Quaternion rot = p ? Quaternion::Inverse(p->rotation()) : Quaternion::identity();
        if (!(local == localPosition_) || !(scale == localScale_) || !(rot == localRotation_)) {
            localPosition_ = local;
            localScale_ = scale;
            localRotation_ = rot;
            MarkDirty();
        }
        layoutLocal_ = {localPosition_.x, localPosition_.y};
    } else if (RectTransform* p = parentRect()) {
        const Rect& pr = p->rect;
        // The anchors claim a share of the parent and sizeDelta_ is added to it: a width of 800
        // with anchors 0.25 to 0.75 and a delta of -20 gives 400 - 20 = 380. Where both anchors
        // coincide, the size is the delta alone.
        size = Vector2::Scale(pr.size(), anchorMax - anchorMin) + sizeDelta_;
        Vector2 ref = AnchorReference(pr);
        // layoutLocal_ is where the last resolve left the element, so a difference means it was
        // moved since. Left at 100, now at 130, with the reference at 90: the anchored position
        // becomes 40, and 90 + 40 keeps it at 130.
        Vector2 current{localPosition_.x, localPosition_.y};
        // Moved through the transform since the last resolve: the new place wins.
        if (!(current == layoutLocal_)) anchoredPosition_ = current - ref;
        Vector2 want = ref + anchoredPosition_;
        if (!(want == current)) {
            localPosition_.x = want.x;
            localPosition_.y = want.y;
            MarkDirty();
        }
        layoutLocal_ = want;
    } else {
        // Without a rect parent there is nothing to anchor to: the position stays as it is and the
        // delta is the whole size.
        size = sizeDelta_;
        layoutLocal_ = {localPosition_.x, localPosition_.y};
    }
    // In local units with the pivot at the origin: a 200 x 100 element with a centred pivot starts
    // at (-100, -50).
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Recurses to the topmost rect parent first. Each parent's group runs before the child resolves,
// because it may set the child's driven values, and ResolveSelf has to use the new ones.
void RectTransform::ResolveChain() {
    if (RectTransform* p = parentRect()) {
        p->ResolveChain();
        p->ApplyGroup();
    }
    ResolveSelf();
}

void RectTransform::ResolveBelow() {
    ApplyGroup();
    // Read after the group above has run, since that group may itself change the hierarchy and
    // make the stored list outdated.
    const std::uint64_t structure = HierarchyVersion::structure;
    if (below_.structure != structure) {
        below_.order.clear();
        CollectBelow(below_.order);
        below_.structure = structure;
    }
    // Parents come before their children in this list, so each element finds its parent's rect up
    // to date. Its own group runs once its size is known and before its children's turn.
    for (RectTransform* c : below_.order) {
        const Lookups& l = c->lookups();
        c->ResolveSelf(l);
        if (l.layouts.empty()) continue;
        c->ApplyGroup(l);
        // Tested before the next entry is read, because after a change the list may name elements
        // that no longer belong here.
        if (HierarchyVersion::structure != structure) {
            // A layout changed the hierarchy under the pass: walk what is there now. Elements
            // already resolved are left as they are.
            ResolveChildren();
            return;
        }
    }
}

// Lists descendants depth first, each parent ahead of its children. A child without a
// RectTransform ends its branch, so elements beneath it are not collected.
void RectTransform::CollectBelow(std::vector<RectTransform*>& out) const {
    GameObject* g = gameObject();
    if (!g) return;
    for (const auto& child : g->children()) {
        RectTransform* c = child->rectTransform();
        if (!c) continue;
        out.push_back(c);
        c->CollectBelow(out);
    }
}

void RectTransform::ResolveChildren() {
    GameObject* g = gameObject();
    if (!g) return;
    for (std::size_t i = 0; i < g->children().size(); ++i) {
        RectTransform* c = g->children()[i]->rectTransform();
        if (!c) continue;
        const Lookups& l = c->lookups();
        c->ResolveSelf(l);
        c->ApplyGroup(l);
        if (!g->children()[i]->children().empty()) c->ResolveChildren();
    }
}

void RectTransform::ResolveSubtree() {
    ResolveChain();
    ResolveBelow();
}

const RectTransform::Rect& RectTransform::GetRect() const {
    // Reading may therefore run the ancestors' layout groups and move elements, despite the const
    // signature.
    const_cast<RectTransform*>(this)->ResolveChain();
    return rect;
}

// ---- setters: take over a pending move first, then change, then resolve what depends on it -----

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Without this first resolve, a pending move would be taken over by the resolve below and
    // replace p. The other setters begin the same way for that reason.
    ResolveChain();
    anchoredPosition_ = p;
    ResolveSubtree();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    ResolveChain();
    sizeDelta_ = s;
    ResolveSubtree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ResolveChain();
    anchorMin = min;
    anchorMax = max;
    ResolveSubtree();
}

void RectTransform::SetPivot(Vector2 p) {
    ResolveChain();
    // The anchored position is not adjusted, so the rectangle shifts: with point anchors and width
    // 100, going from pivot 0 to 1 moves it from right of the reference point to left of it.
    pivot = p;
    ResolveSubtree();
}

// The lower-left corner's distance from the lower-left anchor; the anchor span cancels out of the
// sum. Nothing is resolved here, so a pending move does not show.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    ResolveChain();
    // Moves the lower-left corner and leaves offsetMax alone. With delta 100, position 0 and pivot
    // 0.5 the offsets are -50 and 50; setting -30 gives d = 20, delta 80 and position 10, hence
    // -30 and 50.
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2::Scale(d, Vector2{1, 1} - pivot);
    ResolveSubtree();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    ResolveChain();
    // The mirror case: the growth is shared out by the pivot so that offsetMin stays put.
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vector2::Scale(d, pivot);
    ResolveSubtree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    ResolveChain();
    RectTransform* p = parentRect();
    // Solves the size formula of ResolveSelfNow for the delta: in a parent 800 wide with anchors 0
    // to 1, a width of 300 needs -500. Without a rect parent the share is zero and the delta
    // equals the size.
    Vector2 parentSize = p ? p->rect.size() : Vector2{};
    if (axis == Axis::Horizontal) sizeDelta_.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else sizeDelta_.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    ResolveSubtree();
}

// Only stores the values; they take effect when the element is next resolved, so calling this from
// a layout does not start a nested pass.
void RectTransform::SetDrivenValues(Vector2 min, Vector2 max, Vector2 anchored, Vector2 size) {
    anchorMin = min;
    anchorMax = max;
    anchoredPosition_ = anchored;
    sizeDelta_ = size;
    // The layout decides: a move through the transform before now is dropped.
    layoutLocal_ = {localPosition_.x, localPosition_.y};
}

// ---- reading the result ------------------------------------------------------------------------

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Comes before the matrix is read, because resolving may change the local position. The
    // corners run from lower left to upper left, upper right and lower right.
    const Rect& r = GetRect();
    const Matrix4x4& m = localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
    corners[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    corners[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    // Goes on to the top instead of stopping at the first canvas, so the outermost one wins.
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

// Gives the upright box around the four corners, which is larger than the element when it is
// rotated. In a world-space canvas, a missing camera or one corner behind it gives an empty rect.
RectTransform::Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 p[4];
    Canvas* canvas = rootCanvas();
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
        Camera* cam = canvas->eventCamera();
        if (!cam) return {};
        for (int i = 0; i < 4; ++i) {
            Vector3 s = cam->WorldToScreenPoint(c[i]);
            if (s.z <= 0) return {};  // behind the camera: not on screen
            p[i] = {s.x, s.y};
        }
    } else {
        for (int i = 0; i < 4; ++i) p[i] = {c[i].x, c[i].y};
    }
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 s) const {
    const_cast<RectTransform*>(this)->ResolveChain();
    // Outside a world-space canvas, world x and y are taken as pixels, so the line runs through
    // the point along z.
    Vector3 origin{s.x, s.y, 0};
    Vector3 dir{0, 0, 1};
    Canvas* canvas = rootCanvas();
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
        Camera* cam = canvas->eventCamera();
        if (!cam) return std::nullopt;
        Ray ray = cam->ScreenPointToRay(s);
        origin = ray.origin;
        dir = ray.direction;
    }
    // Where the line meets the plane of the rectangle.
    Vector3 normal = rotation() * Vector3::forward();
    float denom = Vector3::Dot(dir, normal);
    // Seen edge-on, the plane has no single meeting point with the line.
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    float t = Vector3::Dot(position() - origin, normal) / denom;
    // A camera ray counts only forwards, while the overlay line counts both ways, as elements may
    // have a negative z.
    if (canvas && canvas->renderMode == RenderMode::WorldSpace && t < 0) return std::nullopt;
    Vector3 local = InverseTransformPoint(origin + dir * t);
    return Vector2{local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 s) const {
    auto local = ScreenPointToLocal(s);
    // The call above has resolved the chain, so rect is current here; testing it earlier could use
    // an old size.
    return local && rect.Contains(*local);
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
        layoutLocal_ = r->layoutLocal_;
        // These records describe this element's own earlier state and descendants, so they are
        // dropped and the next resolve starts afresh.
        resolved_ = {};
        covered_ = {};
        below_ = {};
    }
}

}  // namespace platform
