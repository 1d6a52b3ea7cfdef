#pragma once
#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by components that take pointer events from the event system (buttons, event
// triggers, scroll views, or the game's own). The event system walks up from the raycast target to
// the first active, enabled component that says it handles the event, and delivers the event to
// every such component on that object.
class PointerEventHandler {
public:
    virtual ~PointerEventHandler() = default;
    virtual bool HandlesPointerEvent(EventTriggerType type) const = 0;
    virtual void OnPointerEvent(EventTriggerType type, PointerEventData& data) = 0;
};

}  // namespace platform
