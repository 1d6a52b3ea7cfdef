/*
 * Keeps one list of enabled graphics, shared by all engines, and answers whether a graphic is
 * drawn or catches the pointer. Enabling adds an entry; disabling or destruction removes it. The
 * raycast check builds on the drawn check, which rests on a root canvas cached per hierarchy
 * version.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Graphic, Component) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

namespace {

std::vector<Graphic*>& Live() {
    static std::vector<Graphic*> live;
    return live;
}

void Forget(Graphic* g) {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), g), l.end());
}

}  // namespace

// Covers destruction without a preceding OnDisable, which would leave a dangling pointer in the
// list.
Graphic::~Graphic() { Forget(this); }

void Graphic::OnEnable() {
    // Removing first keeps entries unique if this runs twice; the graphic then moves to the end.
    Forget(this);
    Live().push_back(this);
}

void Graphic::OnDisable() { Forget(this); }

std::vector<Graphic*> Graphic::LiveGraphics(const Engine& engine) {
    std::vector<Graphic*> out;
    for (Graphic* g : Live())
        if (g->engineState().engine == &engine) out.push_back(g);
    return out;
}

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const {
    const std::uint64_t version = HierarchyVersion::structure;
    if (canvasVersion_ == version) return canvas_;
    canvasVersion_ = version;
    canvas_ = nullptr;
    // No break on a match: later ancestors overwrite earlier ones, so the outermost canvas wins. A
    // null result is cached too.
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) canvas_ = c;
    return canvas_;
}

bool Graphic::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    return c && c->isActiveAndEnabled();
}

bool Graphic::IsRaycastable() const { return raycastTarget && IsDrawn() && CanvasGroup::AllowsRaycasts(gameObject()); }

// Multiplies, so a colour alpha of 0.5 under a group alpha of 0.5 gives 0.25.
float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

}  // namespace platform
