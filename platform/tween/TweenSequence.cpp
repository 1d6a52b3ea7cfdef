/*
 * Builds a sequence's timeline through a fluent interface in which each call returns the same
 * handle. Every method first asks Building for a core that may still be changed, then places a
 * child, gap or callback on it. Two values steer placement: the core's duration, where appended
 * things go, and lastStart, where Join puts its child.
 */
#include "platform/tween/TweenSequence.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/tween/TweenCore.h"

namespace platform::tween {

// A missing or killed core gives nullptr silently; one that has begun is logged. The position test
// also refuses a sequence still inside its delay, where started() is false but the clock has
// moved.
TweenCore* TweenSequence::Building(const char* what) const {
    if (!core_ || !core_->alive()) return nullptr;
    if (core_->started() || core_->position() > 0) {
        Log::Error(std::string("tween sequence ") + what + ": " + core_->Describe() +
                   " has already started; nothing added");
        return nullptr;
    }
    return core_.get();
}

// NaN fails the comparison and infinity fails isfinite, so both become 0, as negative times do.
float TweenSequence::NonNegative(float seconds, const char* what) {
    if (seconds >= 0 && std::isfinite(seconds)) return seconds;
    Log::Error(std::string("tween sequence ") + what + ": " + std::to_string(seconds) + " is not a time; using 0");
    return 0;
}

TweenSequence& TweenSequence::Append(Tween tween) {
    if (TweenCore* c = Building("Append")) {
        // Read before AddChild, which may lengthen the sequence; lastStart must be the child's
        // start, not the new end.
        const double at = c->duration;
        if (c->AddChild(at, tween.core_, false)) c->lastStart = at;
    }
    return *this;
}

TweenSequence& TweenSequence::Prepend(Tween tween) {
    TweenCore* c = Building("Prepend");
    if (!c) return *this;
    const float length = c->duration;
    if (!c->AddChild(0, tween.core_, true)) return *this;
    // Everything that was there moves later by the new child's length.
    c->duration = length;
    // Index 1 skips the new child at the front. With an old length of 2 and a child lasting 3, the
    // old entries move by 3 and the length becomes 5.
    c->ShiftEntries(tween.core_->TotalTime(), 1);
    c->lastStart = 0;
    return *this;
}

// Leaves lastStart alone, so several joins in a row share one start.
TweenSequence& TweenSequence::Join(Tween tween) {
    if (TweenCore* c = Building("Join")) c->AddChild(c->lastStart, tween.core_, false);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atTime, Tween tween) {
    if (TweenCore* c = Building("Insert")) {
        const double at = NonNegative(atTime, "Insert");
        if (c->AddChild(at, tween.core_, false)) c->lastStart = at;
    }
    return *this;
}

// lastStart stays put: a Join after the gap still starts with the last placed child.
TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenCore* c = Building("AppendInterval")) c->ExtendTo(c->duration + NonNegative(seconds, "AppendInterval"));
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (TweenCore* c = Building("PrependInterval")) c->ShiftEntries(NonNegative(seconds, "PrependInterval"), 0);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (TweenCore* c = Building("AppendCallback")) {
        if (!fn) Log::Error("tween sequence AppendCallback: no function to call");
        else c->AddCallback(c->duration, std::move(fn));
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (TweenCore* c = Building("InsertCallback")) {
        if (!fn) Log::Error("tween sequence InsertCallback: no function to call");
        else c->AddCallback(NonNegative(atTime, "InsertCallback"), std::move(fn));
    }
    return *this;
}

}  // namespace platform::tween
