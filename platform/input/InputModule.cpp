/*
 * Turns queued input events into per-frame state: held flags that last, and down and up edges that
 * live for one frame. Update works once per frame number, clears the previous edges, then hands at
 * most one event to Apply. Mouse buttons and the finger standing in for the mouse both end in
 * ApplyButton, so button 0 follows the same edge rules from either source.
 */
#include "platform/input/InputModule.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"

namespace platform {

InputModule& InputModule::Ensure(Engine& engine) {
    if (InputModule* m = engine.GetModule<InputModule>()) return *m;
    return *engine.AddModule(std::make_unique<InputModule>());
}

void InputModule::Input(Engine& engine) { Update(engine.time().frameCount); }

void InputModule::Update(std::uint64_t frame) {
    // appliedAny_ is needed because appliedFrame_ starts at 0, so frame 0 would otherwise look
    // already applied. A second pass on one frame would wipe the edges before the game saw them.
    if (appliedAny_ && appliedFrame_ == frame) return;
    appliedAny_ = true;
    appliedFrame_ = frame;

    // What happened last frame is over: edges clear, lifted fingers leave, the rest stand still
    // until an event moves them.
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const platform::Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    if (queue_.empty()) return;
    Event e = queue_.front();
    queue_.pop_front();
    Apply(e);
}

void InputModule::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Pointer:
            // A mouse event takes the pointer back from a finger, so pointerPresent then holds
            // even with no button pressed.
            pointerKnown_ = true;
            pointerFromTouch_ = false;
            if (e.action == PointerAction::Move) pointer_ = e.position;
            else ApplyButton(e.id, e.action == PointerAction::Down, e.position);
            break;
        case Event::Touch: ApplyTouch(e); break;
        case Event::Key: {
            std::size_t k = Index(static_cast<KeyCode>(e.id));
            bool press = e.action == PointerAction::Down;
            // An edge needs a change of state, so a repeated press of a held key sets no new
            // keyDown_.
            if (press && !keyHeld_[k]) keyDown_[k] = true;
            if (!press && keyHeld_[k]) keyUp_[k] = true;
            keyHeld_[k] = press;
            break;
        }
    }
}

void InputModule::ApplyButton(int button, bool pressed, Vector2 position) {
    if (!valid(button)) return;
    pointer_ = position;
    // A second Down while held (or an Up while released) moves the pointer and changes nothing else.
    if (pressed && !held_[button]) down_[button] = true;
    if (!pressed && held_[button]) up_[button] = true;
    held_[button] = pressed;
}

void InputModule::ApplyTouch(const Event& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const platform::Touch& t) { return t.fingerId == e.id; });
    switch (e.action) {
        case PointerAction::Down:
            if (it != touches_.end()) break;  // already down: ignore the repeat
            touches_.push_back({e.id, e.position, {}, TouchPhase::Began, 1});
            // One finger at a time plays the mouse, and only if button 0 is free. A second finger
            // stays a plain touch.
            if (simulateMouseWithTouches && mouseFinger_ < 0 && !held_[0]) {
                mouseFinger_ = e.id;
                pointerKnown_ = pointerFromTouch_ = true;
                ApplyButton(0, true, e.position);
            }
            break;
        case PointerAction::Move:
            if (it == touches_.end()) break;
            it->deltaPosition = e.position - it->position;
            it->position = e.position;
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (mouseFinger_ == e.id) pointer_ = e.position;
            break;
        case PointerAction::Up:
            if (it == touches_.end()) break;
            it->deltaPosition = e.position - it->position;
            it->position = e.position;
            // The lifted finger stays listed for this frame so the game can see Ended; the next
            // Update removes it.
            it->phase = TouchPhase::Ended;
            // Testing the finger and not the setting releases button 0 even if simulation was
            // switched off mid-touch.
            if (mouseFinger_ == e.id) {
                mouseFinger_ = -1;
                ApplyButton(0, false, e.position);
            }
            break;
    }
}

}  // namespace platform
