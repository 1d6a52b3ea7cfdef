/*
 * Builds tweens and steers them through handles. The factories wrap a target's getter and setter
 * in a TweenValue and hand it to Make, which gets a core from the current module and fills it in.
 * A handle shares ownership of its core and is empty when a call was refused or no module exists;
 * settings and controls then do nothing, so chained calls remain valid. SetDelay and SetLoops are
 * limited to tweens that have not begun, and controls such as Pause and Goto to tweens outside a
 * sequence. Static calls such as KillAll go to the module.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/tween/JumpValue.h"
#include "platform/tween/LerpValue.h"
#include "platform/tween/PunchValue.h"
#include "platform/tween/RotationValue.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenModule.h"

namespace platform::tween {
namespace {

// Building the value calls neither accessor. The start is read later, in Capture, so a tween
// begins from wherever its target is at that moment.
template <class T>
std::unique_ptr<TweenValue> Lerp(std::function<T()> get, std::function<void(T)> set, T end) {
    return std::make_unique<LerpValue<T>>(std::move(get), std::move(set), end);
}

// A transform vector, or one axis of it leaving the other two as they are at each write (so tweens
// on different axes of one transform run side by side). The accessors are template arguments so
// that the closures hold only the transform and fit inside std::function without an allocation.
using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

// The closures keep a plain pointer to the transform, which does not keep it alive; Make gives the
// core the same object as its target.
template <Getter Get, Setter Set>
std::unique_ptr<TweenValue> Vector(Transform* t, Vector3 end) {
    return Lerp<Vector3>([t] { return (t->*Get)(); }, [t](Vector3 v) { (t->*Set)(v); }, end);
}

template <Getter Get, Setter Set, int I>
std::unique_ptr<TweenValue> Axis(Transform* t, float end) {
    return Lerp<float>([t] { return (t->*Get)()[I]; },
                       [t](float v) {
                           Vector3 p = (t->*Get)();
                           p[I] = v;
                           (t->*Set)(p);
                       },
                       end);
}

// These pointers are used as template arguments, so they have to be compile-time constants of
// exactly the Getter and Setter types.
constexpr Getter kPos = &Transform::position;
constexpr Setter kSetPos = &Transform::SetPosition;
constexpr Getter kLocal = &Transform::localPosition;
constexpr Setter kSetLocal = &Transform::SetLocalPosition;
constexpr Getter kScale = &Transform::localScale;
constexpr Setter kSetScale = &Transform::SetLocalScale;

// The same read, change one part, write back as in Axis, for a two-part position. Axis 0 is x and
// any other number is y; the choice is captured at run time instead of being a template argument.
std::unique_ptr<TweenValue> AnchorAxis(RectTransform* t, int axis, float end) {
    return Lerp<float>([t, axis] { return axis == 0 ? t->anchoredPosition().x : t->anchoredPosition().y; },
                       [t, axis](float v) {
                           Vector2 p = t->anchoredPosition();
                           (axis == 0 ? p.x : p.y) = v;
                           t->SetAnchoredPosition(p);
                       },
                       end);
}

}  // namespace

// ---- making tweens ---------------------------------------------------------------------------------

Tween Tween::Make(const char* what, Object* target, float duration, std::unique_ptr<TweenValue> value) {
    // A missing target is an error only when a value came with it; DelayedCall, Sequence and the
    // To overloads pass neither and complete the core afterwards. The factories may already have
    // built closures around a null pointer, but none has been called, and they are discarded on
    // this return.
    if (!target && value) {
        Log::Error(std::string("tween ") + what + ": no target given; nothing is tweened");
        return {};
    }
    TweenModule* module = TweenModule::Current();
    // Without a current module the refusal is silent: the caller gets an empty handle and no log
    // line.
    if (!module) return {};
    // Written as a negated comparison so that NaN fails it as well; isfinite then catches
    // infinity. The tween is still made, with length 0.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Error(std::string("tween ") + what + ": duration " + std::to_string(duration) + " is not a length; using 0");
        duration = 0;
    }
    auto core = module->Create();
    core->duration = duration;
    core->value = std::move(value);
    core->SetTarget(target);
    return Tween(std::move(core));
}

Tween Tween::Move(Transform* t, Vector3 end, float d) {
    return Make("Move", t, d, Vector<kPos, kSetPos>(t, end));
}
Tween Tween::MoveX(Transform* t, float end, float d) {
    return Make("MoveX", t, d, Axis<kPos, kSetPos, 0>(t, end));
}
Tween Tween::MoveY(Transform* t, float end, float d) {
    return Make("MoveY", t, d, Axis<kPos, kSetPos, 1>(t, end));
}
Tween Tween::MoveZ(Transform* t, float end, float d) {
    return Make("MoveZ", t, d, Axis<kPos, kSetPos, 2>(t, end));
}
Tween Tween::LocalMove(Transform* t, Vector3 end, float d) {
    return Make("LocalMove", t, d, Vector<kLocal, kSetLocal>(t, end));
}
Tween Tween::LocalMoveX(Transform* t, float end, float d) {
    return Make("LocalMoveX", t, d, Axis<kLocal, kSetLocal, 0>(t, end));
}
Tween Tween::LocalMoveY(Transform* t, float end, float d) {
    return Make("LocalMoveY", t, d, Axis<kLocal, kSetLocal, 1>(t, end));
}
Tween Tween::LocalMoveZ(Transform* t, float end, float d) {
    return Make("LocalMoveZ", t, d, Axis<kLocal, kSetLocal, 2>(t, end));
}

// Needs RotationValue instead of a plain lerp so that the turn takes the short way: from no
// rotation, an end of 350 degrees about y turns 10 degrees backwards.
Tween Tween::Rotate(Transform* t, Vector3 endEuler, float d) {
    return Make("Rotate", t, d,
                std::make_unique<RotationValue>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                                endEuler));
}
Tween Tween::LocalRotate(Transform* t, Vector3 endEuler, float d) {
    return Make("LocalRotate", t, d,
                std::make_unique<RotationValue>([t] { return t->localRotation(); },
                                                [t](Quaternion q) { t->SetLocalRotation(q); }, endEuler));
}

Tween Tween::Scale(Transform* t, Vector3 end, float d) {
    return Make("Scale", t, d, Vector<kScale, kSetScale>(t, end));
}
// One number stands for all three axes: an end of 2 becomes (2, 2, 2).
Tween Tween::Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }
Tween Tween::ScaleX(Transform* t, float end, float d) {
    return Make("ScaleX", t, d, Axis<kScale, kSetScale, 0>(t, end));
}
Tween Tween::ScaleY(Transform* t, float end, float d) {
    return Make("ScaleY", t, d, Axis<kScale, kSetScale, 1>(t, end));
}
Tween Tween::ScaleZ(Transform* t, float end, float d) {
    return Make("ScaleZ", t, d, Axis<kScale, kSetScale, 2>(t, end));
}

// JumpValue itself raises a count below 1 to 1; the test here only adds the log line.
Tween Tween::Jump(Transform* t, Vector3 end, float power, int jumps, float d) {
    if (jumps < 1) Log::Error("tween Jump: " + std::to_string(jumps) + " jumps; making one");
    return Make("Jump", t, d,
                std::make_unique<JumpValue>([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end,
                                            power, jumps));
}
// Line and arcs are computed on the local position, so the hops follow the parent's y axis and not
// the world's.
Tween Tween::LocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    if (jumps < 1) Log::Error("tween LocalJump: " + std::to_string(jumps) + " jumps; making one");
    return Make("LocalJump", t, d,
                std::make_unique<JumpValue>([t] { return t->localPosition(); },
                                            [t](Vector3 p) { t->SetLocalPosition(p); }, end, power, jumps));
}

Tween Tween::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make("PunchScale", t, d,
                std::make_unique<PunchValue>([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                                             punch, vibrato, elasticity));
}
// Despite the plain name this works on the local position, so a parent that moves meanwhile
// carries the punched object along.
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make("PunchPosition", t, d,
                std::make_unique<PunchValue>([t] { return t->localPosition(); },
                                             [t](Vector3 p) { t->SetLocalPosition(p); }, punch, vibrato, elasticity));
}

Tween Tween::AnchorPos(RectTransform* t, Vector2 end, float d) {
    return Make("AnchorPos", t, d,
                Lerp<Vector2>([t] { return t->anchoredPosition(); }, [t](Vector2 p) { t->SetAnchoredPosition(p); }, end));
}
Tween Tween::AnchorPosX(RectTransform* t, float end, float d) { return Make("AnchorPosX", t, d, AnchorAxis(t, 0, end)); }
Tween Tween::AnchorPosY(RectTransform* t, float end, float d) { return Make("AnchorPosY", t, d, AnchorAxis(t, 1, end)); }
Tween Tween::SizeDelta(RectTransform* t, Vector2 end, float d) {
    return Make("SizeDelta", t, d,
                Lerp<Vector2>([t] { return t->sizeDelta(); }, [t](Vector2 s) { t->SetSizeDelta(s); }, end));
}

namespace {
// A generic tween needs both ends of its value; without them it is refused.
template <class G, class S>
bool HasAccessors(const G& get, const S& set, const char* what) {
    // An empty std::function throws when called, which would otherwise happen only later, once the
    // tween reads or writes its value.
    if (get && set) return true;
    Log::Error(std::string("tween ") + what + ": needs both a getter and a setter; nothing is tweened");
    return false;
}
}  // namespace

// Make receives neither target nor value because a target is optional here, and Make would refuse
// a value without one. Both are added once a core exists; if there is none, the empty handle is
// returned as it is.
Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float end, float d, Object* target) {
    if (!HasAccessors(get, set, "To")) return {};
    Tween t = Make("To", nullptr, d, nullptr);
    if (t.core_) {
        t.core_->value = Lerp<float>(std::move(get), std::move(set), end);
        t.core_->SetTarget(target);
    }
    return t;
}
Tween Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float d, Object* target) {
    if (!HasAccessors(get, set, "To")) return {};
    Tween t = Make("To", nullptr, d, nullptr);
    if (t.core_) {
        t.core_->value = Lerp<Vector2>(std::move(get), std::move(set), end);
        t.core_->SetTarget(target);
    }
    return t;
}
Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float d, Object* target) {
    if (!HasAccessors(get, set, "To")) return {};
    Tween t = Make("To", nullptr, d, nullptr);
    if (t.core_) {
        t.core_->value = Lerp<Vector3>(std::move(get), std::move(set), end);
        t.core_->SetTarget(target);
    }
    return t;
}
// LerpValue does not clamp, so with an overshooting curve the setter can receive channels beyond
// the end colour, and it has to cope with them.
Tween Tween::To(std::function<platform::Color()> get, std::function<void(platform::Color)> set, platform::Color end,
                float d, Object* target) {
    if (!HasAccessors(get, set, "To")) return {};
    Tween t = Make("To", nullptr, d, nullptr);
    if (t.core_) {
        t.core_->value = Lerp<platform::Color>(std::move(get), std::move(set), end);
        t.core_->SetTarget(target);
    }
    return t;
}

// This and the next two only reorder the arguments of To. A null target is therefore accepted, and
// log lines name To.
Tween Tween::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float d) {
    return To(std::move(get), std::move(set), end, d, target);
}
Tween Tween::Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                  float d) {
    return To(std::move(getAlpha), std::move(setAlpha), endAlpha, d, target);
}
Tween Tween::Color(Object* target, std::function<platform::Color()> get, std::function<void(platform::Color)> set,
                   platform::Color end, float d) {
    return To(std::move(get), std::move(set), end, d, target);
}

// The wait is an ordinary tween with no value, whose duration is the delay; negative seconds
// become 0 in Make. The function occupies the completion slot, so calling OnComplete on the
// returned handle replaces it.
Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    if (!fn) {
        Log::Error("tween DelayedCall: no function to call");
        return {};
    }
    Tween t = Make("DelayedCall", nullptr, seconds, nullptr);
    if (t.core_) {
        t.core_->onComplete = std::move(fn);
        t.core_->unscaled = ignoreTimeScale;
    }
    return t;
}

TweenSequence Tween::Sequence() {
    Tween t = Make("Sequence", nullptr, 0, nullptr);
    if (t.core_) {
        t.core_->isSequence = true;
        // Set explicitly so that the sequence's own progress is even unless SetEase changes it.
        t.core_->ease = Ease::Linear;
    }
    return TweenSequence(std::move(t.core_));
}

// ---- every tween ------------------------------------------------------------------------------------

int Tween::Kill(const Object* target, bool complete) {
    // Without a current module the static calls in this section answer 0 or false instead of going
    // through a null pointer.
    TweenModule* m = TweenModule::Current();
    return m ? m->Kill(target, complete) : 0;
}
int Tween::KillById(int id, bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->KillById(id, complete) : 0;
}
int Tween::KillById(const std::string& id, bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->KillById(id, complete) : 0;
}
int Tween::KillAll(bool complete) {
    TweenModule* m = TweenModule::Current();
    return m ? m->KillAll(complete) : 0;
}
bool Tween::IsTweening(const Object* target, bool playingOnly) {
    TweenModule* m = TweenModule::Current();
    return m && m->IsTweening(target, playingOnly);
}
std::size_t Tween::ActiveCount() {
    TweenModule* m = TweenModule::Current();
    return m ? m->ActiveCount() : 0;
}

// ---- settings -------------------------------------------------------------------------------------

TweenCore* Tween::Steerable(const char* what) const {
    // Gives the core only when this handle may drive it. An empty or dead handle yields null
    // silently, a tween owned by a sequence yields null with a log line. The pointer is borrowed
    // from core_, so callers that can set off callbacks take a shared pointer as well.
    if (!core_ || !core_->alive()) return nullptr;
    if (core_->parent()) {
        Log::Error(std::string("tween ") + what + ": " + core_->Describe() +
                   " belongs to a sequence; steer the sequence instead");
        return nullptr;
    }
    return core_.get();
}

TweenCore* Tween::Unstarted(const char* what) const {
    TweenCore* c = Steerable(what);
    // The position includes the delay, so a tween that has spent some time waiting in its delay
    // already counts as started.
    if (c && (c->started() || c->position() > 0)) {
        Log::Error(std::string("tween ") + what + ": " + c->Describe() + " has already started; not changed");
        return nullptr;
    }
    return c;
}

// Any live tween accepts this, even one that is running or belongs to a sequence. The custom curve
// is dropped so that an earlier one does not compete with the named ease.
Tween& Tween::SetEase(Ease ease) {
    if (core_ && core_->alive()) {
        core_->ease = ease;
        core_->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (!core_ || !core_->alive()) return *this;
    if (!curve) {
        Log::Error("tween SetEase: empty curve; the ease is kept");
        return *this;
    }
    core_->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Unstarted("SetDelay")) {
        // As in Make, the negated comparison lets NaN fall into the error branch.
        if (!(seconds >= 0) || !std::isfinite(seconds)) {
            Log::Error("tween SetDelay: " + std::to_string(seconds) + " is not a delay; using 0");
            seconds = 0;
        }
        c->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TweenCore* c = Unstarted("SetLoops");
    if (!c) return *this;
    // -1 is the one negative count that passes through. A count of -5 is logged and becomes 1, and
    // 0 becomes 1 without a message.
    if (count < -1) {
        Log::Error("tween SetLoops: " + std::to_string(count) + " loops; playing once");
        count = 1;
    }
    if (count == 0) count = 1;
    // A sequence has no value of its own, so there is no change that a further loop could add
    // again.
    if (c->isSequence && type == LoopType::Incremental) {
        Log::Error("tween SetLoops: a sequence cannot loop incrementally; it restarts instead");
        type = LoopType::Restart;
    }
    c->loops = count;
    c->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!core_ || !core_->alive()) return *this;
    if (!core_->value) {
        Log::Error("tween SetRelative: " + core_->Describe() + " has no value of its own");
    } else if (core_->captured()) {
        Log::Error("tween SetRelative: " + core_->Describe() + " has read its start value already; not changed");
    } else {
        core_->relative = relative;
    }
    return *this;
}

Tween& Tween::From() {
    if (!core_ || !core_->alive()) return *this;
    // PunchValue, for one, declines: it returns to its start, so there is no separate end to play
    // from.
    if (!core_->value || !core_->value->SupportsFrom()) {
        Log::Error("tween From: " + core_->Describe() + " cannot be played from an end");
    } else if (core_->captured()) {
        Log::Error("tween From: " + core_->Describe() + " has read its start value already; not changed");
    } else {
        // The ends are captured now, not when play begins, so SetRelative counts only if it is
        // called before From. With the value at 10 and 3 given, the tween runs from 3 to 10, or
        // from 13 to 10 when relative.
        core_->CaptureFrom();
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

// Every int is a usable id, 0 included, so a separate flag records that one was set.
Tween& Tween::SetId(int id) {
    if (core_) {
        core_->hasIntId = true;
        core_->intId = id;
    }
    return *this;
}

// Stored apart from the numeric id, so a tween can carry both and be found by either KillById
// overload.
Tween& Tween::SetId(std::string id) {
    if (core_) core_->stringId = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (!core_ || !core_->alive()) return *this;
    // A tween without a value, such as a delayed call, can be given another target at any time
    // while alive; one with a value only as long as it has none.
    if (core_->value && core_->hasTarget()) {
        // The value writes to its own target; tying it to another object could outlive that one.
        Log::Error("tween SetTarget: " + core_->Describe() + " already has a target; kept");
        return *this;
    }
    core_->SetTarget(target);
    return *this;
}

namespace {
// There is one slot for each event, so a second call replaces the earlier function instead of
// adding to it. On a dead tween the function is dropped.
void SetCallback(TweenCore* c, std::function<void()>& slot, std::function<void()> fn) {
    if (c && c->alive()) slot = std::move(fn);
}
}  // namespace

// The test of core_ cannot be left to SetCallback, because naming core_->onStart as an argument
// already needs a core. The setters below follow the same pattern.
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) SetCallback(core_.get(), core_->onStart, std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) SetCallback(core_.get(), core_->onUpdate, std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) SetCallback(core_.get(), core_->onStepComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) SetCallback(core_.get(), core_->onComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) SetCallback(core_.get(), core_->onKill, std::move(fn));
    return *this;
}

// ---- control ------------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    // Does not go through Steerable, so a tween inside a sequence can be killed on its own,
    // although it cannot be paused or completed that way.
    if (!core_ || !core_->alive()) return;
    // Kept alive here: the callbacks below may drop the last other handle.
    std::shared_ptr<TweenCore> keep = core_;
    // Completion comes first, while the tween is still alive and can be brought to its end.
    if (complete) keep->Complete();
    keep->Kill(true);
}

void Tween::Complete() {
    if (TweenCore* c = Steerable("Complete")) {
        // c is a plain pointer, and a callback set off by Complete may release this handle; keep
        // holds the core until the call returns. Restart and Goto need the same protection.
        std::shared_ptr<TweenCore> keep = core_;
        c->Complete();
    }
}

void Tween::Pause() {
    // Only a flag changes, so the position is kept for Play and no extra reference is needed.
    if (TweenCore* c = Steerable("Pause")) c->playing = false;
}

void Tween::Play() {
    if (TweenCore* c = Steerable("Play")) c->playing = true;
}

void Tween::Restart() {
    if (TweenCore* c = Steerable("Restart")) {
        std::shared_ptr<TweenCore> keep = core_;
        c->Restart();
    }
}

void Tween::Goto(float time) {
    if (TweenCore* c = Steerable("Goto")) {
        std::shared_ptr<TweenCore> keep = core_;
        c->Goto(time);
    }
}

bool Tween::IsActive() const { return core_ && core_->alive(); }
bool Tween::IsPlaying() const { return core_ && core_->IsPlaying(); }
bool Tween::IsComplete() const { return core_ && core_->completed(); }

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    // Time spent in the delay does not count, so the result stays 0 until the delay has passed.
    double t = core_->position() - core_->delay;
    if (t <= 0) return 0;
    // The duration test also guards the division below; a tween of length 0 skips the reduction to
    // one loop.
    if (!includeLoops && core_->duration > 0) {
        // Without this case a tween finished after two loops of 3 seconds would give 6 - 2 * 3 = 0
        // instead of 3.
        if (core_->completed()) return core_->duration;
        // Takes off the whole loops already played: a duration of 2 and t = 5 leave 5 - 2 * 2 = 1.
        t -= std::floor(t / core_->duration) * core_->duration;
    }
    return static_cast<float>(t);
}

// Without loops this is the length of a single pass, with the delay left out.
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->LoopsTime() : core_->duration);
}

int Tween::CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }

}  // namespace platform::tween
