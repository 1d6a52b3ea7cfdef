#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/PointerEventHandler.h"

namespace platform {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ScrollMovement> {
    static constexpr const char* names[] = {"Unrestricted", "Clamped"};
};

// A scroll view: dragging moves `content` inside `viewport` (this object's own rectangle when
// empty) along the enabled axes. Clamped, the content never leaves a gap at an edge; content
// smaller than the viewport rests where its pivot puts it. Normalised positions are 0 at the
// left / bottom end and 1 at the right / top end, as the scroll bars read.
class ScrollRect : public Component, public PointerEventHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    CallbackList<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return dragging_; }

    // Pulls the content back inside the viewport (done after every drag step and every frame).
    void Clamp();

    bool HandlesPointerEvent(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override { dragging_ = false; }

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* view() const;
    bool ContentBounds(Bounds& content, Bounds& view) const;  // in the viewport's space
    // Moves the content by a delta given in the viewport's space.
    void MoveContent(Vector2 viewDelta);
    void SetAxis(int axis, float value);

    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
};

}  // namespace platform
