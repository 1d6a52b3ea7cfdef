#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenValue.h"

namespace platform {
class Component;
class GameObject;
class Object;
}  // namespace platform

namespace platform::tween {

// The shared state behind Tween handles: settings, callbacks, the clock and, for sequences, the
// timeline of children. The module and any number of handles hold it; once killed it only answers
// questions, and its callbacks and value are let go so nothing they captured stays alive.
//
// The clock is `position`, in seconds on the tween's own timeline with the delay included:
// 0 .. delay + duration * loops. Everything that moves a tween (the frame advance, Goto, Complete,
// a parent sequence) goes through MoveTo, which fires the callbacks it passes going forwards.
class TweenCore {
public:
    explicit TweenCore(std::uint64_t order) : order(order) {}
    ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings, written by the handle ----
    const std::uint64_t order;  // creation order: the module advances tweens in it
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;  // replaces `ease` when set
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<TweenValue> value;  // null for sequences and delayed calls
    bool isSequence = false;
    bool playing = true;

    // ---- target ----
    void SetTarget(Object* target);
    bool hasTarget() const { return hasTarget_; }
    // The target has been destroyed, or is about to be at the end of this frame.
    bool TargetGone() const;
    // `o` is the (living) target, or the game object the target component belongs to.
    bool Targets(const Object* o) const;
    bool HasId(int id) const { return hasIntId && intId == id; }
    bool HasId(const std::string& id) const { return !stringId.empty() && stringId == id; }

    // ---- state ----
    bool alive() const { return alive_; }
    bool started() const { return started_; }
    bool captured() const { return captured_; }
    bool completed() const { return completed_; }
    bool IsPlaying() const;
    TweenCore* parent() const { return parent_; }
    double position() const { return position_; }
    double LoopsTime() const;  // duration * loops; infinite for endless tweens
    double TotalTime() const { return delay + LoopsTime(); }
    int CompletedLoops() const;

    // ---- control ----
    // Asks memory for what advancing this tween reads; the module calls it a few tweens ahead.
    void Prefetch() const {
        __builtin_prefetch(value.get());
        __builtin_prefetch(targetRaw_);
        __builtin_prefetch(owner_);
    }
    void Advance(float dt);  // a frame of a top-level tween
    void MoveTo(double to);
    void Goto(double time);  // time after the delay
    void Complete();
    void Restart();
    // Silent (notify false) when the target is gone: no callback may run for a dead target.
    void Kill(bool notify);
    // From(): reads the current value as the end and puts the target on the given start now.
    void CaptureFrom();

    // ---- sequence timeline ----
    double lastStart = 0;  // where Join puts the next child
    // Adds a child (refusing, with a log line, what cannot be nested) or a callback at `at`.
    bool AddChild(double at, const std::shared_ptr<TweenCore>& child, bool atFront);
    void AddCallback(double at, std::function<void()> fn);
    // Prepending: the entries from index `first` on, and the length, move later by `by`.
    void ShiftEntries(double by, std::size_t first);
    void ExtendTo(double length);
    std::string Describe() const;

private:
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or, when null, a callback
        std::function<void()> callback;
        bool fired = false;  // callback passed in the current forward run
    };
    class DepthGuard;

    void Startup();
    void Locate(double t, int& loop, float& frac) const;
    int LoopsDoneAt(double t) const;
    void Render(int loop, float frac);
    void RenderSequence(int loop, float frac);
    void DriveChildren(double s);
    void DrivePass(double s);
    void RewindChildren();
    void Rewind();
    void Release();
    bool Fire(std::function<void()>& fn, const char* what);
    bool Invoke(std::function<void()>& fn, const char* what);
    template <class F>
    bool CallUser(const char* what, F&& f);
    void Report(const char* what, const char* error) const;

    Ref<Object> target_;
    Object* targetRaw_ = nullptr;
    Component* targetComponent_ = nullptr;
    GameObject* owner_ = nullptr;  // the target object, or the object of the target component
    bool hasTarget_ = false;

    bool alive_ = true;
    bool captured_ = false;   // start values read (they survive rewinds and restarts)
    bool started_ = false;    // past the delay in the current run; OnStart delivered
    bool completed_ = false;
    double position_ = 0;
    int depth_ = 0;           // inside user code or a walk over children: release is put off
    TweenCore* parent_ = nullptr;

    std::vector<Entry> entries_;  // ordered by `at`, ties in the order they were added
    int renderedLoop_ = -1;
    double driven_ = 0;           // sequence time the children were last moved to
};

}  // namespace platform::tween
