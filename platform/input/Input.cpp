/*
 * Gives the game static calls to poll input, and backends and tests static calls to inject it, all
 * resting on the current engine's InputModule. Reads go through State, which never creates a
 * module, so before the first injection everything is idle. Injections check their arguments, then
 * go through Queue and append an event. The polled state changes only when InputModule::Update
 * later takes that event off the queue.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/InputModule.h"

namespace platform {
namespace {

// The state of the current engine, or nothing when no engine runs (everything reads as idle).
const InputModule* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<InputModule>() : nullptr;
}

// Unlike State, this adds the module when the engine has none, since a write needs somewhere to
// land. Without an engine it logs what was dropped and returns null, so callers must test the
// result.
InputModule* Queue(const char* what) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) {
        Log::Error(std::string(what) + " ignored: no engine is running");
        return nullptr;
    }
    return &InputModule::Ensure(*e);
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    auto* s = State();
    return s && s->buttonDown(button);
}
bool Input::GetMouseButton(int button) {
    auto* s = State();
    return s && s->buttonHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = State();
    return s && s->buttonUp(button);
}
Vector3 Input::mousePosition() {
    auto* s = State();
    Vector2 p = s ? s->pointerPosition() : Vector2{};
    return {p.x, p.y, 0};
}

int Input::touchCount() {
    auto* s = State();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    auto* s = State();
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        Log::Error("GetTouch(" + std::to_string(index) + ") out of range: " + std::to_string(touchCount()) + " touches");
        return {};
    }
    return s->touches()[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) {
    auto* s = State();
    return s && s->keyDown(key);
}
bool Input::GetKey(KeyCode key) {
    auto* s = State();
    return s && s->keyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* s = State();
    return s && s->keyUp(key);
}

void Input::InjectPointer(PointerAction action, Vector2 screenPos, int button) {
    if (button < 0 || button >= InputModule::kButtons) {
        Log::Error("pointer event for mouse button " + std::to_string(button) + " ignored: buttons are 0 to 2");
        return;
    }
    if (InputModule* m = Queue("pointer event")) m->Enqueue({InputModule::Event::Pointer, action, screenPos, button});
}

void Input::InjectTouch(int fingerId, PointerAction action, Vector2 screenPos) {
    if (fingerId < 0) {
        Log::Error("touch event for finger " + std::to_string(fingerId) + " ignored: finger ids are not negative");
        return;
    }
    if (InputModule* m = Queue("touch event")) m->Enqueue({InputModule::Event::Touch, action, screenPos, fingerId});
}

// None and Count stand for no key. Press and release travel as pointer actions, with the key code
// in the event's id field.
void Input::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) {
        Log::Error("key event without a key ignored");
        return;
    }
    if (InputModule* m = Queue("key event"))
        m->Enqueue({InputModule::Event::Key, down ? PointerAction::Down : PointerAction::Up, {}, static_cast<int>(key)});
}

std::size_t Input::pendingEvents() {
    auto* s = State();
    return s ? s->pending() : 0;
}

bool Input::simulateMouseWithTouches() {
    auto* s = State();
    return s ? s->simulateMouseWithTouches : true;
}

// Takes effect at once instead of waiting in the queue. A finger already driving button 0 keeps
// doing so until it lifts, because only a touch's Down tests this flag.
void Input::SetSimulateMouseWithTouches(bool on) {
    if (InputModule* m = Queue("touch simulation setting")) m->simulateMouseWithTouches = on;
}

}  // namespace platform
