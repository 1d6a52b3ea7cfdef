#pragma once
#include <cstddef>

#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

enum class PointerAction { Down, Move, Up };

// Pointer, touch and key state of the current frame, as the game polls it from Update. Screen
// positions are pixels with the origin at the bottom-left and y up.
//
// Events come from a backend or are injected by tests and the scenario runner. They are queued
// and take effect at the start of a later frame (the Input hook of InputModule), ONE EVENT PER
// FRAME, in the order given: a Down and an Up injected together give a frame on which
// GetMouseButtonDown(0) is true, then a frame on which GetMouseButtonUp(0) is true. A drag written
// as Down, Move, Move, Up therefore takes four frames and every position is seen by the game.
// Backends that get many motion events per frame should inject only the latest.
//
// The state lives in the current engine's InputModule, created on the first injection.
class Input {
public:
    // Mouse buttons: 0 is the primary pointer (also fed by the first finger while
    // simulateMouseWithTouches is on, as on a phone).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // z is always 0

    static int touchCount();
    // The touch at that index this frame; an out-of-range index logs an error and gives a default.
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static void InjectPointer(PointerAction action, Vector2 screenPos, int button = 0);
    static void InjectTouch(int fingerId, PointerAction action, Vector2 screenPos);
    static void InjectKey(KeyCode key, bool down);
    // Events injected but not yet applied (the scenario runner ticks until this is zero).
    static std::size_t pendingEvents();

    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
};

}  // namespace platform
