// Injected input and its frame semantics: one event per frame, in order, edges lasting one frame;
// touches and the mouse they drive; keys; bad calls.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Log.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"

using namespace platform;

namespace {

// One pointer event of a table row, passed to InjectPointer in the order of the list.
struct Injected {
    PointerAction action;
    Vector2 position;
};

// What the game sees on one frame for the primary pointer.
struct FrameState {
    // down and up are edges that last one frame, held is the state between them. On the press
    // frame down and held are both true; on the release frame held is already false.
    bool down, held, up;
    Vector2 position;
};

struct InjectionCase {
    // Used in failure messages and, with other characters turned into underscores, as the test's
    // name, so names must stay different after that change.
    const char* name;
    std::vector<Injected> events;  // all injected before the first frame
    // Entry 0 is the state after the first tick. A row needs at least as many frames as events, or
    // the queue is not empty at the end; extra frames show that edges disappear.
    std::vector<FrameState> frames;
};

// Three different points, so a position taken from the wrong event is noticed. They must stand
// above the table, which copies them while the file's globals are initialized from top to bottom.
const Vector2 A{100, 200}, B{300, 400}, C{500, 600};

// In the repeated down row, frame 1 presses at A. The second Down finds the button already held,
// so frame 2 shows no new edge, just held at B, and frame 3 releases at B.
const InjectionCase kInjectionCases[] = {
    {"nothing injected", {}, {{false, false, false, {0, 0}}}},
    {"down and up together take two frames",
     {{PointerAction::Down, A}, {PointerAction::Up, A}},
     {{true, true, false, A}, {false, false, true, A}, {false, false, false, A}}},
    {"a drag shows every position",
     {{PointerAction::Down, A}, {PointerAction::Move, B}, {PointerAction::Move, C}, {PointerAction::Up, C}},
     {{true, true, false, A}, {false, true, false, B}, {false, true, false, C}, {false, false, true, C}, {false, false, false, C}}},
    {"held stays held without events",
     {{PointerAction::Down, A}},
     {{true, true, false, A}, {false, true, false, A}, {false, true, false, A}}},
    {"up moves the pointer to where it lifted",
     {{PointerAction::Down, A}, {PointerAction::Up, B}},
     {{true, true, false, A}, {false, false, true, B}}},
    {"a repeated down is only a move",
     {{PointerAction::Down, A}, {PointerAction::Down, B}, {PointerAction::Up, B}},
     {{true, true, false, A}, {false, true, false, B}, {false, false, true, B}}},
    {"an up without a press is only a move",
     {{PointerAction::Up, B}, {PointerAction::Down, A}},
     {{false, false, false, B}, {true, true, false, A}}},
    {"two taps",
     {{PointerAction::Down, A}, {PointerAction::Up, A}, {PointerAction::Down, B}, {PointerAction::Up, B}},
     {{true, true, false, A}, {false, false, true, A}, {true, true, false, B}, {false, false, true, B}}},
};

class InputInjection : public ::testing::TestWithParam<InjectionCase> {
protected:
    // The event queue belongs to the engine, so a new engine for each row starts with nothing
    // pending.
    Engine engine;
};

TEST_P(InputInjection, OneEventPerFrame) {
    const InjectionCase& c = GetParam();
    for (auto& e : c.events) Input::InjectPointer(e.action, e.position);
    // Nothing shows before the frame that applies it.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Injecting only queues; a tick takes one event off the queue.
    EXPECT_EQ(Input::pendingEvents(), c.events.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        engine.Tick(1.0f / 60);
        const FrameState& s = c.frames[f];
        std::string where = std::string(c.name) + ", frame " + std::to_string(f + 1);
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down) << where;
        EXPECT_EQ(Input::GetMouseButton(0), s.held) << where;
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.up) << where;
        EXPECT_EQ(Input::mousePosition(), (Vector3{s.position.x, s.position.y, 0})) << where;
        // The events use the default button, so button 1 must stay up throughout.
        EXPECT_FALSE(Input::GetMouseButton(1)) << where;
        EXPECT_EQ(Input::touchCount(), 0) << where << ": the mouse makes no touches";
    }
    EXPECT_EQ(Input::pendingEvents(), 0u);
}

// GoogleTest accepts only letters, digits and underscores in these names: "two taps" becomes
// "two_taps".
INSTANTIATE_TEST_SUITE_P(Cases, InputInjection, ::testing::ValuesIn(kInjectionCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
    }
    void TearDown() override { Log::SetEcho(true); }
    void Frame() { engine.Tick(1.0f / 60); }
    static bool LoggedError(const std::string& part) {
        bool found = false;
        // Drains the whole log, so a second call cannot find lines from before the first. Each
        // expected message has to be checked right after the call that causes it.
        for (auto& l : Log::Drain()) found = found || (l.level == LogLevel::Error && l.text.find(part) != std::string::npos);
        return found;
    }
    Engine engine;
};

TEST_F(InputTest, InjectionDuringAFrameShowsOnTheNext) {
    struct Injector : Component {
        void Update() override {
            // Injected during the first frame, the press is not visible when that frame ends. It
            // is applied before the components update in frame 2, so this same Update sees the
            // edge there.
            if (Time::frameCount() == 1) Input::InjectPointer(PointerAction::Down, {5, 5});
            if (Time::frameCount() == 2) sawDown = Input::GetMouseButtonDown(0);
        }
        bool sawDown = false;
    };
    auto* inj = engine.CreateGameObject("Injector")->AddComponent<Injector>();
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(inj->sawDown);
}

TEST_F(InputTest, TouchPhasesAndTheMouseTheyDrive) {
    // Four events take four frames: finger 0 down, finger 1 down, finger 0 moves, finger 0 lifts.
    // The fifth frame has no event.
    Input::InjectTouch(0, PointerAction::Down, {10, 10});
    Input::InjectTouch(1, PointerAction::Down, {50, 50});
    Input::InjectTouch(0, PointerAction::Move, {20, 15});
    Input::InjectTouch(0, PointerAction::Up, {20, 15});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger is the mouse
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 0 got no event on this frame, so its phase goes from Began to Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the second finger does not press again
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The step since the previous position: 20 - 10 and 15 - 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 5}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::mousePosition(), (Vector3{20, 15, 0}));
    Frame();
    // An ended touch stays in the list for the frame that reports it and is gone on the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index, not a finger id: with finger 0 gone, finger 1 has moved to index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));  // finger 1 did not take over the mouse
}

TEST_F(InputTest, TouchesWithoutMouseSimulation) {
    Input::SetSimulateMouseWithTouches(false);
    EXPECT_FALSE(Input::simulateMouseWithTouches());
    Input::InjectTouch(3, PointerAction::Down, {10, 10});
    Frame();
    // The touch itself is still reported; the switch just cuts its link to the mouse button.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysHaveEdgesToo) {
    // Press and release are queued together yet show on separate frames, as with the pointer.
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, BadCallsAreLoggedAndIgnored) {
    Frame();
    // With no touches, index 0 is already out of range; the call still returns a touch, with
    // finger id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(LoggedError("GetTouch(0) out of range"));
    Input::InjectPointer(PointerAction::Down, {1, 1}, 7);
    EXPECT_TRUE(LoggedError("mouse button 7"));
    Input::InjectTouch(-2, PointerAction::Down, {1, 1});
    EXPECT_TRUE(LoggedError("finger -2"));
    // The bad button and the bad finger were turned away when injected, so no later frame can
    // apply them.
    EXPECT_EQ(Input::pendingEvents(), 0u);
    Screen::SetSize(0, 100);
    EXPECT_TRUE(LoggedError("screen size 0x100 ignored"));
    // A refused size leaves the old one in place.
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

TEST_F(InputTest, EachEngineHasItsOwnInput) {
    Input::InjectPointer(PointerAction::Down, {1, 1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    {
        Engine other;  // the newest engine is the current one
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
    // When the inner engine is destroyed the outer one is current again, with its button still
    // held.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
