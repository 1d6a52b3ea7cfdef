/*
 * Answers questions about what is on screen by reading live components, without changing them. An
 * empty optional means the question does not apply to the object, and a null object is accepted
 * throughout.
 */
#include "platform/ui/UiQuery.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace platform {

std::optional<UiQuery::Rect> UiQuery::ScreenRect(GameObject* g) {
    RectTransform* rt = g ? g->rectTransform() : nullptr;
    if (!rt) return std::nullopt;
    RectTransform::Rect r = rt->screenRect();
    // Flips y from bottom-up to top-down: on a screen 1080 high, an element at y 100 with height
    // 50 has its upper edge at 1080 - 150 = 930.
    return Rect{r.x, static_cast<float>(Screen::height()) - (r.y + r.height), r.width, r.height};
}

std::optional<std::string> UiQuery::Text(GameObject* g) {
    if (!g) return std::nullopt;
    // The qualifier is needed because inside this class `Text` names the method.
    if (auto* t = g->GetComponent<platform::Text>()) return t->text;
    if (auto* t = g->GetComponentInChildren<platform::Text>()) return t->text;
    return std::nullopt;
}

std::optional<bool> UiQuery::Interactable(GameObject* g) {
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    if (!b) return std::nullopt;
    return b->IsInteractable();
}

std::optional<Vector2> UiQuery::ScreenCenter(GameObject* g) {
    if (!g) return std::nullopt;
    if (RectTransform* rt = g->rectTransform()) {
        RectTransform::Rect r = rt->screenRect();
        // An element without any extent on a world-space canvas gives no point to tap; on other
        // canvases it still answers with its position.
        if (r.width <= 0 && r.height <= 0 && rt->rootCanvas() && rt->rootCanvas()->renderMode == RenderMode::WorldSpace) return std::nullopt;
        return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(g->transform()->position());
    if (s.z <= 0) return std::nullopt;
    return Vector2{s.x, s.y};
}

bool UiQuery::Visible(GameObject* g) {
    RectTransform* rt = g ? g->rectTransform() : nullptr;
    if (!rt || !g->activeInHierarchy()) return false;
    Canvas* c = rt->rootCanvas();
    if (!c || !c->isActiveAndEnabled() || CanvasGroup::EffectiveAlpha(g) <= 0) return false;
    RectTransform::Rect r = rt->screenRect();
    if (r.width <= 0 || r.height <= 0) return false;
    // The comparisons are strict, so a rectangle that merely touches a screen edge does not count:
    // on a width of 1920, x 1920 is outside and x 1919 is inside.
    return r.x < static_cast<float>(Screen::width()) && r.x + r.width > 0 && r.y < static_cast<float>(Screen::height()) && r.y + r.height > 0;
}

}  // namespace platform
