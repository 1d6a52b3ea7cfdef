/*
 * Keeps a list of entries, one callback list for each event type asked for, and runs the matching
 * ones when the event system delivers an event. Entries are made on demand by EntryFor, and their
 * presence decides which events the component takes.
 */
#include "platform/ui/EventTrigger.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/FieldCodec.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(EventTrigger, Component) {}

EventTrigger::Entry& EventTrigger::EntryFor(EventTriggerType type) {
    for (auto& e : triggers_)
        if (e->eventID == type) return *e;
    triggers_.push_back(std::make_shared<Entry>());
    triggers_.back()->eventID = type;
    return *triggers_.back();
}

EventTrigger::Callback::ListenerId EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    return EntryFor(type).callback.AddListener(std::move(fn));
}

bool EventTrigger::RemoveListener(EventTriggerType type, Callback::ListenerId id) {
    for (auto& e : triggers_)
        if (e->eventID == type && e->callback.RemoveListener(id)) return true;
    return false;
}

void EventTrigger::RemoveAllListeners() {
    // A delivery in progress may still hold these entries, so their callbacks are emptied too, not
    // just the list.
    for (auto& e : triggers_) e->callback.RemoveAllListeners();
    triggers_.clear();
}

// An entry counts even with no listener in it: RemoveListener leaves the entry in place, and
// RemoveAllListeners drops it.
bool EventTrigger::HandlesPointerEvent(EventTriggerType type) const {
    for (auto& e : triggers_)
        if (e->eventID == type) return true;
    return false;
}

void EventTrigger::OnPointerEvent(EventTriggerType type, PointerEventData& data) {
    // Copying the shared pointers keeps the entries alive and the loop valid if a callback changes
    // triggers_.
    std::vector<std::shared_ptr<Entry>> matching;
    for (auto& e : triggers_)
        if (e->eventID == type) matching.push_back(e);
    std::string what = std::string("event trigger ") + FieldCodec<EventTriggerType>::Write(type).get<std::string>();
    for (auto& e : matching) e->callback.InvokeFor(this, what.c_str(), data);
}

}  // namespace platform
