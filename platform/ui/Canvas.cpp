/*
 * Tracks enabled canvases in one process-wide list and answers which are roots, how they scale and
 * which camera serves their events. OnEnable adds a canvas, OnDisable and the destructor remove
 * it. Layout updates and draw order both start from the list filtered to one engine's active root
 * canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/EventSystem.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Canvas, Component) {
    type.Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder).Field("worldCamera", &Canvas::worldCamera);
}

namespace {

std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}

void Forget(Canvas* c) {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}

// A new screen size moves every screen-space element: resolve them all at once so positions read
// right before the next frame.
void ListenForResize() {
    // The listener is added once per process and captures no engine; it looks up the current one
    // at each resize.
    static bool listening = false;
    if (listening) return;
    listening = true;
    Screen::AddResizeListener([] {
        if (Engine* e = Engine::CurrentOrNull()) Canvas::UpdateCanvases(*e);
    });
}

}  // namespace

// Covers a canvas destroyed without OnDisable, which would leave a dangling pointer in the list.
Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
    ListenForResize();
    // An interface needs its pointer events: the first canvas brings the event system.
    if (Engine* e = engineState().engine) EventSystem::Ensure(*e);
    // Removing first keeps the canvas from being listed twice, and moves it to the end.
    Forget(this);
    Live().push_back(this);
}

void Canvas::OnDisable() { Forget(this); }

float Canvas::scaleFactor() const {
    GameObject* g = gameObject();
    CanvasScaler* s = g ? g->GetComponent<CanvasScaler>() : nullptr;
    if (!s || !s->enabled()) return 1;
    return s->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// Any ancestor canvas counts, without a look at whether it is enabled, so a canvas nested under a
// disabled one is still not a root.
bool Canvas::isRootCanvas() const {
    GameObject* g = gameObject();
    for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// Each match replaces the previous one, so the topmost canvas wins, not the nearest; without an
// ancestor canvas the result is this one.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    GameObject* g = gameObject();
    for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Camera* Canvas::eventCamera() const {
    if (renderMode != RenderMode::WorldSpace) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(Engine& engine) {
    struct Keyed {
        Canvas* canvas;
        int overlay, order;
        std::vector<int> path;
    };
    // Paths are worked out once per canvas here, so the sort compares stored keys instead of
    // walking the hierarchy each time.
    std::vector<Keyed> keyed;
    for (Canvas* c : Live())
        if (c->engineState().engine == &engine && c->isActiveAndEnabled() && c->isRootCanvas())
            keyed.push_back({c, c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder, DrawOrder::Path(c->gameObject())});
    // Overlay canvases come last whatever their sortingOrder: a world-space canvas with order 10
    // precedes an overlay with order 0. Equal orders fall back to comparing paths number by
    // number, so {0, 2} precedes {1}.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.overlay != b.overlay) return a.overlay < b.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    for (auto& k : keyed) out.push_back(k.canvas);
    return out;
}

// Loops over a separate vector, so canvases enabled or disabled during the update do not disturb
// the iteration.
void Canvas::UpdateCanvases(Engine& engine) {
    for (Canvas* c : RootCanvasesInDrawOrder(engine))
        if (RectTransform* rt = c->rectTransform()) rt->ForceUpdateRectTransforms();
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) UpdateCanvases(*e);
}

}  // namespace platform
