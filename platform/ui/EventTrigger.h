#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/PointerEventHandler.h"

namespace platform {

// Calls code back on chosen pointer events of its object (dragging units, press-and-hold). It
// takes only the events it has entries for: an event trigger listening for clicks does not stop a
// scroll view above it from being dragged.
class EventTrigger : public Component, public PointerEventHandler {
public:
    using Callback = CallbackList<PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Callback callback;
    };

    // The entry for that event (made if there is none yet).
    Entry& EntryFor(EventTriggerType type);
    Callback::ListenerId AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);
    bool RemoveListener(EventTriggerType type, Callback::ListenerId id);
    void RemoveAllListeners();
    const std::vector<std::shared_ptr<Entry>>& triggers() const { return triggers_; }

    bool HandlesPointerEvent(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;

private:
    // Shared so that a callback may add or remove entries while an event is delivered.
    std::vector<std::shared_ptr<Entry>> triggers_;
};

}  // namespace platform
