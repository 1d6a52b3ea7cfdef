/*
 * Turns the object hierarchy into a drawing order, in two ways that have to agree. DrawnAfter
 * compares two graphics by canvas rank and then by path, for sorting; Graphics walks the canvases
 * and collects their enabled graphics on active objects. A change to the ordering on one side
 * needs the same change on the other, or the pointer would hit something else than what is drawn
 * on top.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {

std::vector<int> DrawOrder::Path(const GameObject* g) {
    std::vector<int> path;
    const GameObject* root = g;
    for (const GameObject* o = g; o; o = o->parent()) {
        path.push_back(o->transform()->GetSiblingIndex());
        root = o;
    }
    int sceneIndex = 0;
    if (Scene* s = root->scene(); s && s->engine()) {
        auto scenes = s->engine()->scenes();
        sceneIndex = static_cast<int>(std::find(scenes.begin(), scenes.end(), s) - scenes.begin());
    }
    path.push_back(sceneIndex);
    // Gathered from the object upwards, so reversed to put the scene index in front. A parent's
    // path is a prefix of its child's and compares less: {0, 2} < {0, 2, 1} < {0, 3}.
    std::reverse(path.begin(), path.end());
    return path;
}

namespace {

// Key of a root canvas: world-space below screen-space, then sorting order.
std::pair<int, int> CanvasRank(const Canvas* c) {
    // A graphic without a canvas ranks like one on a world-space canvas with order 0.
    return {c && c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c ? c->sortingOrder : 0};
}

}  // namespace

bool DrawOrder::DrawnAfter(const Graphic* a, const Graphic* b) {
    Canvas* ca = a->canvas();
    Canvas* cb = b->canvas();
    if (ca != cb) {
        auto ra = CanvasRank(ca), rb = CanvasRank(cb);
        if (ra != rb) return ra > rb;
    }
    return Path(a->gameObject()) > Path(b->gameObject());
}

namespace {

void Collect(GameObject* g, std::vector<Graphic*>& out) {
    // An inactive object hides its whole subtree, so the walk does not go below it.
    if (!g->activeInHierarchy()) return;
    for (auto& c : g->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled()) out.push_back(gr);
    for (auto& child : g->children()) Collect(child.get(), out);
}

}  // namespace

std::vector<Graphic*> DrawOrder::Graphics(Engine& engine) {
    std::vector<Graphic*> out;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder(engine)) Collect(c->gameObject(), out);
    return out;
}

}  // namespace platform
