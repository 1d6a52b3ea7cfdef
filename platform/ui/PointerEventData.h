#pragma once
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace platform {

class GameObject;

// The pointer events the event system delivers, by the names templates and EventTrigger use.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop };

template <class E>
struct EnumNames;
template <>
struct EnumNames<EventTriggerType> {
    static constexpr const char* names[] = {"PointerEnter", "PointerExit", "PointerDown",  "PointerUp",     "PointerClick",
                                            "InitializePotentialDrag", "BeginDrag", "Drag", "EndDrag", "Drop"};
};

// What a pointer event handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = -1;  // -1 the primary pointer (mouse or first finger)
    Vector2 position{};
    Vector2 delta{};          // movement since the previous frame
    Vector2 pressPosition{};  // where the current press began
    bool dragging = false;
    int clickCount = 0;
    Ref<GameObject> pointerEnter;       // the raycast target under the pointer
    Ref<GameObject> pointerPress;       // the object that took the press
    Ref<GameObject> rawPointerPress;    // the raycast target that was pressed
    Ref<GameObject> pointerDrag;        // the object that takes drag events
    Ref<GameObject> pointerCurrentRaycast;
    // A handler may set this to tell later handlers on the same object it dealt with the event.
    bool used = false;
};

}  // namespace platform
