#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/input/Input.h"

namespace platform {

// Owns the input state of one engine and applies queued events at the start of each frame. Any
// module that reads input in its Input hook (the event system) calls Update first, so the order
// in which the modules were added does not matter: the first caller of a frame applies it.
class InputModule : public EngineModule {
public:
    const char* ModuleName() const override { return "Input"; }
    void Input(Engine& engine) override;
    void SceneChanged(Engine&) override {}

    // The module of that engine, added if it has none.
    static InputModule& Ensure(Engine& engine);

    // Applies this frame's event once; later calls on the same frame do nothing.
    void Update(std::uint64_t frame);

    struct Event {
        enum Kind { Pointer, Touch, Key } kind = Pointer;
        PointerAction action = PointerAction::Move;
        Vector2 position{};
        int id = 0;  // mouse button, finger id or key code
    };
    void Enqueue(const Event& e) { queue_.push_back(e); }
    std::size_t pending() const { return queue_.size(); }

    static constexpr int kButtons = 3;
    bool buttonHeld(int b) const { return valid(b) && held_[b]; }
    bool buttonDown(int b) const { return valid(b) && down_[b]; }
    bool buttonUp(int b) const { return valid(b) && up_[b]; }
    Vector2 pointerPosition() const { return pointer_; }
    // A pointer is on the screen: a mouse once it has been seen, a finger only while it touches
    // (and on the frame it lifts).
    bool pointerPresent() const { return pointerKnown_ && (!pointerFromTouch_ || held_[0] || up_[0]); }
    const std::vector<platform::Touch>& touches() const { return touches_; }
    bool keyHeld(KeyCode k) const { return keyHeld_[Index(k)]; }
    bool keyDown(KeyCode k) const { return keyDown_[Index(k)]; }
    bool keyUp(KeyCode k) const { return keyUp_[Index(k)]; }

    bool simulateMouseWithTouches = true;

private:
    static bool valid(int b) { return b >= 0 && b < kButtons; }
    static std::size_t Index(KeyCode k) {
        int i = static_cast<int>(k);
        return i < 0 || i >= static_cast<int>(KeyCode::Count) ? 0 : static_cast<std::size_t>(i);
    }
    void Apply(const Event& e);
    void ApplyButton(int button, bool pressed, Vector2 position);
    void ApplyTouch(const Event& e);

    std::deque<Event> queue_;
    std::uint64_t appliedFrame_ = 0;
    bool appliedAny_ = false;
    std::array<bool, kButtons> held_{}, down_{}, up_{};
    Vector2 pointer_{};
    std::vector<platform::Touch> touches_;
    int mouseFinger_ = -1;
    bool pointerKnown_ = false;
    bool pointerFromTouch_ = false;  // the finger that drives button 0, if any
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
};

}  // namespace platform
