#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventHandler.h"

namespace platform {

// A clickable element. It clicks when the pointer goes down and up on it (on its raycast targets
// or their children without a handler of their own), while it is active, enabled and
// interactable and no canvas group above locks it. A button that cannot click still takes the
// press, so a locked button does not let the press through to what is behind or above it.
class Button : public Component, public PointerEventHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    // Tints the renderer multiplies into the image on the button's own object by state (colour and
    // alpha). A target graphic elsewhere opts that image out; it is not tinted in its place.
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    CallbackList<> onClick;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return highlighted_; }
    Color currentTint() const;

    // Clicks as the pointer would; false (nothing runs) when the button cannot click now.
    bool Click();

    bool HandlesPointerEvent(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    bool highlighted_ = false;
};

}  // namespace platform
