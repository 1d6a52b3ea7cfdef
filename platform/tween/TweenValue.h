#pragma once

namespace platform::tween {

// How a tween reads and writes the value it animates. The tween owns the clock, the loops and the
// curve; the value only turns an eased progress into a write on the target, so one timing engine
// serves positions, rotations, jumps, colours and anything reached through getter and setter.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start value from the target; with `relative` the given end is an offset from it.
    virtual void Capture(bool relative) = 0;
    // From(): the target's current value becomes the end and the target jumps to the given value
    // (the current one plus it when relative).
    virtual void CaptureFrom(bool relative) = 0;
    // Writes the value at eased progress `eased` of an incremental run's loop number `increments`
    // (0 for the other loop types): start + change * (increments + eased).
    virtual void Apply(float eased, int increments) = 0;
    virtual bool SupportsFrom() const { return true; }
};

}  // namespace platform::tween
