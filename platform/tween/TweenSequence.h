#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace platform::tween {

// A tween made of tweens and callbacks placed on one timeline (Tween::Sequence()). A child tween
// added here no longer runs on its own: the sequence moves it, its loops and delays included, and
// its start value is read when the sequence reaches it. Loops, delay, pause and kill act on the
// whole sequence; killing it kills its children. Children and callbacks are added before it starts.
//
//   auto seq = Tween::Sequence();
//   seq.Append(a).Join(b).Insert(0.5f, c).AppendInterval(1).AppendCallback(fn).SetLoops(2);
//
// Callbacks fire when the playhead passes them going forwards (not on the backward runs of a
// Yoyo). Incremental loops are not available for sequences; they loop as Restart.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    TweenSequence& Append(Tween tween);   // after everything so far
    TweenSequence& Prepend(Tween tween);  // at the start, moving everything else later
    TweenSequence& Join(Tween tween);     // at the same time as the last one appended or inserted
    TweenSequence& Insert(float atTime, Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float atTime, std::function<void()> fn);

private:
    friend class Tween;
    explicit TweenSequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    // The sequence core when it may still take children, else nullptr (with a log line).
    TweenCore* Building(const char* what) const;
    static float NonNegative(float seconds, const char* what);
};

}  // namespace platform::tween
