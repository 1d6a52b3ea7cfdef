#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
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
    // One step up from a live canvas's object: the parent (none for a scene root), the object's
    // place among its siblings and the parent's componentsStamp. While every step holds, the
    // canvas's place in the scene and whether a canvas is above it are what they were.
    struct Step {
        const GameObject* parent;
        std::size_t index;
        std::uint64_t stamp;
    };
    struct Chain {
        const Canvas* canvas;
        const Scene* scene;
        std::vector<Step> steps;
    };
    const Engine* engine = nullptr;
    std::uint64_t live = ~std::uint64_t{0}, structure = ~std::uint64_t{0};
    std::vector<Entry> roots;
    std::vector<Chain> chains;
    std::array<Scene*, 2> scenes{};  // what Engine::scenes() answered when recorded

    static bool StepHolds(const GameObject* o, const Step& s) {
        const GameObject* p = o->parent();
        if (p != s.parent) return false;
        if (p) return s.index < p->children().size() && p->children()[s.index].get() == o && p->componentsStamp() == s.stamp;
        const Scene* scene = o->scene();
        return scene && s.index < scene->roots().size() && scene->roots()[s.index].get() == o;
    }

    void Record(Engine& e) {
        chains.clear();
        scenes = e.scenes();
        for (Canvas* c : Live()) {
            if (c->engineState().engine != &e) continue;
            Chain chain{c, nullptr, {}};
            const GameObject* o = c->gameObject();
            for (; o; o = o->parent()) {
                const GameObject* p = o->parent();
                const Scene* scene = o->scene();
                std::size_t index = 0;
                if (p || scene) {
                    const auto& siblings = p ? p->children() : scene->roots();
                    while (index < siblings.size() && siblings[index].get() != o) ++index;
                }
                chain.steps.push_back({p, index, p ? p->componentsStamp() : 0});
                if (!p) chain.scene = o->scene();
            }
            chains.push_back(std::move(chain));
        }
    }

    // The hierarchy changed somewhere: the order still holds if nothing above any live canvas did.
    bool ChainsHold(Engine& e) const {
        if (e.scenes() != scenes) return false;
        for (const Chain& chain : chains) {
            const GameObject* o = chain.canvas->gameObject();
            for (const Step& s : chain.steps) {
                if (!o || !StepHolds(o, s)) return false;
                o = o->parent();
            }
            if (o) return false;
        }
        return true;
    }

    bool Holds(Engine& e) {
        if (engine != &e || live != LiveVersion()) return false;
        if (structure != HierarchyVersion::structure) {
            if (!ChainsHold(e)) return false;
            structure = HierarchyVersion::structure;
        }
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
        std::erase_if(cache.chains, [c](const DrawOrderCache::Chain& e) { return e.canvas == c; });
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
        cache.Record(engine);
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
