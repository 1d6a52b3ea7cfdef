#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"

namespace platform::tween {

// Keeps the state (value, callbacks, children) in place while user code or a walk over children
// runs: a callback may kill its own tween or the sequence it is in, and the release of what the
// tween holds waits until the outermost guard ends.
class TweenCore::DepthGuard {
public:
    explicit DepthGuard(TweenCore& core) : core_(core) { ++core_.depth_; }
    ~DepthGuard() {
        if (--core_.depth_ == 0 && !core_.alive_) core_.Release();
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    TweenCore& core_;
};

TweenCore::~TweenCore() = default;

// ---- target ----------------------------------------------------------------------------------

void TweenCore::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    targetRaw_ = target;
    hasTarget_ = target != nullptr;
    targetComponent_ = dynamic_cast<Component*>(target);
    owner_ = targetComponent_ ? targetComponent_->gameObject() : dynamic_cast<GameObject*>(target);
}

bool TweenCore::TargetGone() const {
    if (!hasTarget_) return false;
    if (!target_) return true;
    if (targetComponent_ && targetComponent_->engineState().pendingDestroy) return true;
    // Destroy() marks only the root it was called on; the whole tree below goes with it.
    for (const GameObject* g = owner_; g; g = g->parent())
        if (g->pendingDestroy()) return true;
    return false;
}

bool TweenCore::Targets(const Object* o) const {
    if (!o || !hasTarget_ || !target_) return false;
    return targetRaw_ == o || owner_ == o;
}

// ---- state -------------------------------------------------------------------------------------

bool TweenCore::IsPlaying() const {
    if (!alive_ || completed_) return false;
    return parent_ ? parent_->IsPlaying() : playing;
}

double TweenCore::LoopsTime() const {
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

int TweenCore::LoopsDoneAt(double t) const {
    if (duration <= 0) return loops < 0 ? 1 : loops;
    if (loops >= 0 && t >= LoopsTime()) return loops;
    return static_cast<int>(std::floor(t / duration));
}

int TweenCore::CompletedLoops() const {
    if (!started_ && !completed_) return 0;
    return LoopsDoneAt(std::max(0.0, position_ - delay));
}

void TweenCore::Locate(double t, int& loop, float& frac) const {
    if (duration <= 0 || (loops >= 0 && t >= LoopsTime())) {
        loop = std::max(loops, 1) - 1;
        frac = 1;
        return;
    }
    double k = std::floor(t / duration);
    loop = static_cast<int>(k);
    frac = Mathf::Clamp01(static_cast<float>((t - k * duration) / duration));
}

// ---- user code -----------------------------------------------------------------------------------

void TweenCore::Report(const char* what, const char* error) const {
    Log::Error(std::string("exception in ") + what + " of " + Describe() + ": " + error);
}

std::string TweenCore::Describe() const {
    std::string s = isSequence ? "tween sequence" : "tween";
    if (!stringId.empty()) s += " '" + stringId + "'";
    else if (hasIntId) s += " #" + std::to_string(intId);
    if (hasTarget_ && target_ && owner_) s += " on '" + owner_->name + "'";
    return s;
}

template <class F>
bool TweenCore::CallUser(const char* what, F&& f) {
    DepthGuard guard(*this);
    try {
        f();
        return alive_;
    } catch (const std::exception& e) {
        Report(what, e.what());
    } catch (...) {
        Report(what, "unknown exception");
    }
    // The tween that threw is over; the frame goes on with the others.
    Kill(true);
    return false;
}

bool TweenCore::Invoke(std::function<void()>& fn, const char* what) {
    // Run from a local: the callback may replace itself, or kill its tween and so release it.
    std::function<void()> local = std::move(fn);
    bool ok = CallUser(what, [&] { local(); });
    if (alive_ && !fn) fn = std::move(local);
    return ok;
}

bool TweenCore::Fire(std::function<void()>& fn, const char* what) {
    if (!alive_) return false;
    if (!fn) return true;
    if (TargetGone()) {
        Kill(false);
        return false;
    }
    return Invoke(fn, what);
}

// ---- the clock ---------------------------------------------------------------------------------

void TweenCore::Startup() {
    if (loops < 0 && duration <= 0) {
        Log::Error(Describe() + " has no length and cannot loop forever; it plays once");
        loops = 1;
    }
    if (!captured_) {
        if (TargetGone()) return Kill(false);
        captured_ = true;
        if (value && !CallUser("start value", [&] { value->Capture(relative); })) return;
    }
    started_ = true;
    Fire(onStart, "OnStart");
}

void TweenCore::MoveTo(double to) {
    if (!alive_) return;
    to = std::clamp(to, 0.0, TotalTime());
    const double from = position_;
    if (to == from && started_) return;
    if (!started_ && to < delay) {
        // Waiting: nothing is written, but a dead target still ends the wait (and frees what the
        // callbacks hold) now rather than when it is over.
        if (TargetGone()) return Kill(false);
        position_ = to;
        return;
    }
    position_ = to;
    const bool forward = to >= from;
    if (!forward && to <= delay) {
        // Back over the beginning (a yoyo sequence running backwards): show the start, and let
        // the next forward run start it again.
        Render(0, 0);
        started_ = completed_ = false;
        return;
    }
    // After each callback: if it moved this tween itself (Goto, Complete, Restart), that move
    // has done the rest.
    if (!started_) {
        Startup();
        if (!alive_ || position_ != to) return;
    }
    const double t = to - delay;
    int loop;
    float frac;
    Locate(t, loop, frac);
    Render(loop, frac);
    if (onUpdate && (!Fire(onUpdate, "OnUpdate") || position_ != to)) return;
    if (!forward) {
        if (t < LoopsTime()) completed_ = false;
        return;
    }
    if (onStepComplete) {
        const int before = from <= delay ? 0 : LoopsDoneAt(from - delay);
        const int after = LoopsDoneAt(t);
        for (int k = before; k < after; ++k)
            if (!Fire(onStepComplete, "OnStepComplete") || position_ != to) return;
    }
    if (!completed_ && loops >= 0 && t >= LoopsTime()) {
        completed_ = true;
        Fire(onComplete, "OnComplete");
    }
}

void TweenCore::Render(int loop, float frac) {
    // Checked before every write: a callback may have destroyed the target in the meantime. For a
    // sequence tied to an object by SetTarget, its children go with it.
    if (TargetGone()) return Kill(false);
    if (isSequence) return RenderSequence(loop, frac);
    if (!value) return;
    CallUser("update", [&] {
        const bool back = loopType == LoopType::Yoyo && (loop & 1);
        const float f = back ? 1.0f - frac : frac;
        // Yoyo's backward run replays the curve in reverse time, so it mirrors the forward run.
        const float eased = curve ? curve(f) : Evaluate(ease, f);
        value->Apply(eased, loopType == LoopType::Incremental ? loop : 0);
    });
}

void TweenCore::Advance(float dt) {
    if (!alive_ || completed_ || dt <= 0) return;
    MoveTo(position_ + dt);
    if (alive_ && completed_ && autoKill) Kill(true);
}

void TweenCore::Goto(double time) {
    if (!alive_) return;
    MoveTo(delay + std::max(0.0, time));
    if (alive_ && completed_ && autoKill && !parent_) Kill(true);
}

void TweenCore::Complete() {
    if (!alive_ || completed_) return;
    if (loops >= 0 || duration <= 0) {
        MoveTo(TotalTime());
    } else {
        // An endless tween finishes the loop it is in.
        if (!started_) MoveTo(delay);
        if (!alive_) return;
        const double t = std::max(0.0, position_ - delay);
        const int loop = static_cast<int>(std::floor(t / duration));
        position_ = delay + (loop + 1.0) * duration;
        Render(loop, 1.0f);
        if (!Fire(onUpdate, "OnUpdate") || !Fire(onStepComplete, "OnStepComplete")) return;
        completed_ = true;
        Fire(onComplete, "OnComplete");
    }
    if (alive_ && completed_ && autoKill && !parent_) Kill(true);
}

void TweenCore::Rewind() {
    if (!alive_) return;
    if (isSequence) {
        RewindChildren();
    } else if (captured_ && value) {
        Render(0, 0);
    }
    if (!alive_) return;
    position_ = 0;
    started_ = completed_ = false;
    renderedLoop_ = -1;
    driven_ = 0;
}

void TweenCore::Restart() {
    if (!alive_) return;
    Rewind();
    if (alive_) playing = true;
}

void TweenCore::CaptureFrom() {
    if (!value || captured_) return;
    if (TargetGone()) return Kill(false);
    captured_ = true;
    CallUser("start value", [&] { value->CaptureFrom(relative); });
}

void TweenCore::Kill(bool notify) {
    if (!alive_) return;
    DepthGuard guard(*this);
    alive_ = false;
    playing = false;
    for (auto& e : entries_)
        if (e.tween) e.tween->Kill(notify);
    if (notify && onKill && !TargetGone()) Invoke(onKill, "OnKill");
}

void TweenCore::Release() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    curve = nullptr;
    value.reset();
    entries_.clear();
}

// ---- sequences ---------------------------------------------------------------------------------

bool TweenCore::AddChild(double at, const std::shared_ptr<TweenCore>& child, bool atFront) {
    if (!child || !child->alive_) {
        Log::Error(Describe() + ": cannot add a tween that is empty or already killed");
        return false;
    }
    for (const TweenCore* p = this; p; p = p->parent_)
        if (p == child.get()) {
            Log::Error(Describe() + ": cannot add a sequence to itself");
            return false;
        }
    if (child->parent_) {
        Log::Error(Describe() + ": " + child->Describe() + " is already in a sequence");
        return false;
    }
    if (child->started_ || child->position_ > 0) {
        Log::Error(Describe() + ": " + child->Describe() + " is already running and cannot be added");
        return false;
    }
    if (child->loops < 0) {
        Log::Error(Describe() + ": " + child->Describe() + " loops forever, which a sequence cannot hold; it plays once");
        child->loops = 1;
    }
    child->parent_ = this;
    Entry e;
    e.at = at;
    e.tween = child;
    auto pos = atFront ? entries_.begin()
                       : std::upper_bound(entries_.begin(), entries_.end(), at,
                                          [](double a, const Entry& x) { return a < x.at; });
    entries_.insert(pos, std::move(e));
    ExtendTo(at + child->TotalTime());
    return true;
}

void TweenCore::AddCallback(double at, std::function<void()> fn) {
    Entry e;
    e.at = at;
    e.callback = std::move(fn);
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at, [](double a, const Entry& x) { return a < x.at; });
    entries_.insert(pos, std::move(e));
    ExtendTo(at);
}

void TweenCore::ShiftEntries(double by, std::size_t first) {
    for (std::size_t i = first; i < entries_.size(); ++i) entries_[i].at += by;
    lastStart += by;
    duration = static_cast<float>(duration + by);
}

void TweenCore::ExtendTo(double length) {
    if (length > duration) duration = static_cast<float>(length);
}

void TweenCore::RenderSequence(int loop, float frac) {
    DepthGuard guard(*this);
    double s = 0;
    if (!CallUser("ease", [&] {
            const bool back = loopType == LoopType::Yoyo && (loop & 1);
            const float f = back ? 1.0f - frac : frac;
            s = duration * static_cast<double>(Mathf::Clamp01(curve ? curve(f) : Evaluate(ease, f)));
        }))
        return;
    if (renderedLoop_ >= 0 && loop > renderedLoop_) {
        // Into a new loop: finish the one we were in first, so its callbacks all run.
        const bool wasBack = loopType == LoopType::Yoyo && (renderedLoop_ & 1);
        DriveChildren(wasBack ? 0 : duration);
        if (!alive_) return;
        if (loopType == LoopType::Yoyo) DriveChildren((loop & 1) ? duration : 0);
        else RewindChildren();
        if (!alive_) return;
    }
    renderedLoop_ = loop;
    DriveChildren(s);
}

void TweenCore::DriveChildren(double s) {
    DepthGuard guard(*this);
    if (s <= driven_) return DrivePass(s);
    // Forwards, the move stops at every child start and end and every callback on the way, so a
    // long frame (or Complete) runs them in timeline order: a callback inside a child's span sees
    // the child halfway, and a child that ends before a callback has finished when it fires.
    while (alive_ && driven_ < s) {
        double next = s;
        for (const Entry& e : entries_) {
            const double points[3] = {e.at, e.tween ? e.at + e.tween->delay : e.at,
                                      e.tween ? e.at + e.tween->TotalTime() : e.at};
            for (double p : points)
                if (p > driven_ && p < next) next = p;
        }
        DrivePass(next);
    }
}

void TweenCore::DrivePass(double s) {
    DepthGuard guard(*this);
    const bool forward = s >= driven_;
    driven_ = s;
    const std::size_t n = entries_.size();
    // Forwards in timeline order, backwards in reverse, so that children sharing a target leave it
    // as the timeline says: a later child reads its start value after the earlier one finished.
    for (std::size_t j = 0; j < n && alive_; ++j) {
        Entry& e = entries_[forward ? j : n - 1 - j];
        if (!e.tween) {
            if (!forward) {
                if (e.fired && e.at > s) e.fired = false;
            } else if (!e.fired && e.at <= s) {
                e.fired = true;
                if (!Fire(e.callback, "sequence callback")) return;
            }
            continue;
        }
        TweenCore& c = *e.tween;
        if (!c.alive_) continue;
        if (c.TargetGone()) {
            c.Kill(false);
            continue;
        }
        const double local = s - e.at;
        if (local < 0 && !c.started_ && c.position_ <= 0) continue;  // not reached yet
        c.MoveTo(std::clamp(local, 0.0, c.TotalTime()));
    }
}

void TweenCore::RewindChildren() {
    DepthGuard guard(*this);
    // Last first, so a target shared by several children ends on the first child's start value.
    for (std::size_t j = entries_.size(); j-- > 0 && alive_;) {
        Entry& e = entries_[j];
        if (!e.tween) {
            e.fired = false;
            continue;
        }
        TweenCore& c = *e.tween;
        if (!c.alive_) continue;
        if (c.TargetGone()) {
            c.Kill(false);
            continue;
        }
        c.Rewind();
    }
    driven_ = 0;
}

}  // namespace platform::tween
