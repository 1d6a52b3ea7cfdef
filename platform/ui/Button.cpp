/*
 * Keeps a button's hover and press state from pointer events and derives its tint from them.
 * Clicks from the pointer and from code both go through Click, which checks afresh whether the
 * button may act.
 */
#include "platform/ui/Button.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Button, Component) {
    type.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// The order is the priority: a button locked while held shows the disabled color, and a held one
// under the pointer shows the pressed color.
Color Button::currentTint() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (highlighted_) return highlightedColor;
    return normalColor;
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.InvokeFor(this, "onClick");
    return true;
}

// Does not ask IsInteractable, so a locked button still claims these events.
bool Button::HandlesPointerEvent(EventTriggerType type) const {
    switch (type) {
        case EventTriggerType::PointerEnter:
        case EventTriggerType::PointerExit:
        case EventTriggerType::PointerDown:
        case EventTriggerType::PointerUp:
        case EventTriggerType::PointerClick: return true;
        default: return false;
    }
}

void Button::OnPointerEvent(EventTriggerType type, PointerEventData&) {
    switch (type) {
        case EventTriggerType::PointerEnter: highlighted_ = true; break;
        case EventTriggerType::PointerExit: highlighted_ = false; break;
        // A press begun while locked stays unpressed, even if the button is unlocked before
        // release.
        case EventTriggerType::PointerDown: pressed_ = IsInteractable(); break;
        case EventTriggerType::PointerUp: pressed_ = false; break;
        case EventTriggerType::PointerClick: Click(); break;
        default: break;
    }
}

// Clears both flags so that a hover or press from before does not show when the button is enabled
// again.
void Button::OnDisable() {
    pressed_ = false;
    highlighted_ = false;
}

}  // namespace platform
