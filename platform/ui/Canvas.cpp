#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"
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

// Bumped whenever a canvas joins or leaves the live list.
std::uint64_t& LiveVersion() {
    static std::uint64_t version = 0;
    return version;
}

// The root canvases of one engine in draw order, with the keys they were sorted by, and what the
// order was worked out from.
struct DrawOrderCache {
    struct Entry {
        Canvas* canvas;
        RenderMode mode;
        int order;
    };
    const Engine* engine = nullptr;
    std::uint64_t live = ~std::uint64_t{0}, structure = ~std::uint64_t{0};
    std::vector<Entry> roots;

    bool Holds(const Engine& e) const {
        if (engine != &e || live != LiveVersion() || structure != HierarchyVersion::structure) return false;
        for (const Entry& r : roots)
            if (r.canvas->renderMode != r.mode || r.canvas->sortingOrder != r.order) return false;
        return true;
    }
};

DrawOrderCache& OrderCache() {
    static DrawOrderCache cache;
    return cache;
}

void Forget(Canvas* c) {
    auto& l = Live();
    auto it = std::remove(l.begin(), l.end(), c);
    if (it == l.end()) return;
    l.erase(it, l.end());
    // A canvas leaving takes nothing else out of order: whether the others are roots and their
    // keys do not depend on it being enabled, so an order that held still holds without it.
    DrawOrderCache& cache = OrderCache();
    const bool held = cache.live == LiveVersion();
    ++LiveVersion();
    if (held) {
        std::erase_if(cache.roots, [c](const DrawOrderCache::Entry& e) { return e.canvas == c; });
        cache.live = LiveVersion();
    }
}

// What the last layout pass saw, so a later pass in the same state can be left out.
struct PassStamp {
    const Engine* engine = nullptr;
    std::uint64_t structure = 0, moves = 0, live = 0;
    int width = 0, height = 0;
    bool valid = false;
};

PassStamp& LastPass() {
    static PassStamp stamp;
    return stamp;
}

PassStamp StampNow(const Engine& engine) {
    return {&engine, HierarchyVersion::structure, HierarchyVersion::elementMoves, LiveVersion(), Screen::width(), Screen::height(), true};
}

// A new screen size moves every screen-space element: resolve them all at once so positions read
// right before the next frame.
void ListenForResize() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    Screen::AddResizeListener([] {
        if (Engine* e = Engine::CurrentOrNull()) Canvas::UpdateCanvases(*e);
    });
}

}  // namespace

Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
    ListenForResize();
    // An interface needs its pointer events: the first canvas brings the event system.
    if (Engine* e = engineState().engine) EventSystem::Ensure(*e);
    Forget(this);
    Live().push_back(this);
    ++LiveVersion();
}

void Canvas::OnDisable() { Forget(this); }

float Canvas::scaleFactor() const {
    GameObject* g = gameObject();
    CanvasScaler* s = g ? g->GetComponent<CanvasScaler>() : nullptr;
    if (!s || !s->enabled()) return 1;
    return s->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::RefreshRoot() const {
    const std::uint64_t version = HierarchyVersion::structure;
    if (rootVersion_ == version) return;
    rootVersion_ = version;
    root_ = const_cast<Canvas*>(this);
    GameObject* g = gameObject();
    for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root_ = c;
    isRoot_ = root_ == this;
}

bool Canvas::isRootCanvas() const {
    RefreshRoot();
    return isRoot_;
}

Canvas* Canvas::rootCanvas() const {
    RefreshRoot();
    return root_;
}

RectTransform* Canvas::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Camera* Canvas::eventCamera() const {
    if (renderMode != RenderMode::WorldSpace) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(Engine& engine) {
    DrawOrderCache& cache = OrderCache();
    if (!cache.Holds(engine)) {
        cache.engine = &engine;
        cache.live = LiveVersion();
        cache.structure = HierarchyVersion::structure;
        cache.roots.clear();
        for (Canvas* c : SortRootCanvases(engine)) cache.roots.push_back({c, c->renderMode, c->sortingOrder});
    }
    std::vector<Canvas*> out;
    out.reserve(cache.roots.size());
    for (const auto& r : cache.roots)
        if (r.canvas->isActiveAndEnabled()) out.push_back(r.canvas);
    return out;
}

std::vector<Canvas*> Canvas::SortRootCanvases(Engine& engine) {
    struct Keyed {
        Canvas* canvas;
        int overlay, order;
        std::vector<int> path;
    };
    std::vector<Keyed> keyed;
    // Every live root of the engine: whether one is active and enabled is asked when reading.
    for (Canvas* c : Live())
        if (c->engineState().engine == &engine && c->isRootCanvas())
            keyed.push_back({c, c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder, DrawOrder::Path(c->gameObject())});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.overlay != b.overlay) return a.overlay < b.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    for (auto& k : keyed) out.push_back(k.canvas);
    return out;
}

void Canvas::UpdateCanvases(Engine& engine) {
    for (Canvas* c : RootCanvasesInDrawOrder(engine))
        if (RectTransform* rt = c->rectTransform()) rt->ForceUpdateRectTransforms();
    LastPass() = StampNow(engine);
}

void Canvas::UpdateCanvasesIfChanged(Engine& engine) {
    const PassStamp& last = LastPass();
    const PassStamp now = StampNow(engine);
    if (last.valid && last.engine == now.engine && last.structure == now.structure && last.moves == now.moves && last.live == now.live &&
        last.width == now.width && last.height == now.height)
        return;
    UpdateCanvases(engine);
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) UpdateCanvases(*e);
}

}  // namespace platform
