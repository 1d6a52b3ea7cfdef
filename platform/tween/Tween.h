#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"

namespace platform {
class Object;
class RectTransform;
class Transform;
}  // namespace platform

namespace platform::tween {

class TweenCore;
class TweenSequence;
class TweenValue;

// A handle to a tween: a value moving from a start to an end over time, written to a target every
// frame. Handles are cheap to copy and all copies steer the same tween. An empty handle, or one
// whose tween was killed or finished, may be used freely: its methods then do nothing.
//
//   Tween::LocalMoveY(t, 50, 1.0f).SetEase(Ease::OutCubic).SetDelay(2).OnComplete([] { ... });
//
// The start value is read when the tween starts, after its delay (From() is the exception: it
// puts the target on the from-value at once). The target of a tween is the object it was made
// for: the transform for transform tweens, the object given to the generic ones. When the target
// is destroyed the tween dies with it, silently. A callback that throws is logged and its tween
// killed. Defaults: ease OutQuad (Linear for sequences), no delay, one loop, scaled time,
// killed when complete.
class Tween {
public:
    Tween() = default;

    // ---- settings (before the tween starts) ----
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);  // maps 0..1 time to 0..1 progress
    Tween& SetDelay(float seconds);
    // count -1 loops forever; Incremental adds the whole change again each loop, Yoyo runs every
    // second loop backwards (replaying the curve in reverse time).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value. Call it before From().
    Tween& SetRelative(bool relative = true);
    // Swaps the ends: the target jumps to the given value now and tweens back to where it is.
    Tween& From();
    Tween& SetUpdate(bool unscaledTime);  // true: real time, untouched by the time scale
    Tween& SetAutoKill(bool autoKill);    // false: a finished tween stays, to be restarted
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // Ties a tween made without a target (a sequence, a delayed call) to an object: it dies with
    // it and Kill(object) finds it. Tweens that already have a target keep it.
    Tween& SetTarget(Object* target);

    Tween& OnStart(std::function<void()> fn);         // after the delay, when it begins playing
    Tween& OnUpdate(std::function<void()> fn);        // after every write
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of each loop
    Tween& OnComplete(std::function<void()> fn);      // at the end of the last loop
    Tween& OnKill(std::function<void()> fn);          // when killed, by hand or after completing

    // ---- control ----
    // With `complete` it first jumps to the end value and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (an endless tween: of the loop it is in).
    void Complete();
    void Pause();
    void Play();
    void Restart();  // back to the start values, delay included, and playing
    void Goto(float time);  // seconds after the delay, loops included; fires what it passes

    bool IsActive() const;  // not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;  // seconds after the delay
    float Duration(bool includeLoops = true) const;  // infinity for an endless tween with loops
    int CompletedLoops() const;

    bool operator==(const Tween& o) const { return core_ == o.core_; }

    // ---- transforms (the target is the transform) ----
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    // To Euler angles in degrees, the short way round.
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration);
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
    // Local scale.
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    static Tween ScaleZ(Transform* t, float end, float duration);
    // Straight towards `end` while hopping `jumps` times, each arc `power` high on y.
    static Tween Jump(Transform* t, Vector3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration);
    // Out towards start + punch and back, swinging `vibrato` times, ending where it began.
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // ---- interface rectangles ----
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* t, float end, float duration);
    static Tween AnchorPosY(RectTransform* t, float end, float duration);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration);

    // ---- anything reached through a getter and a setter ----
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<platform::Color()> get, std::function<void(platform::Color)> set,
                    platform::Color end, float duration, Object* target = nullptr);
    // The same with the target first, as the interface code reads: a graphic's colour, alpha or
    // fill amount.
    static Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
    static Tween Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                      float endAlpha, float duration);
    static Tween Color(Object* target, std::function<platform::Color()> get, std::function<void(platform::Color)> set,
                       platform::Color end, float duration);

    // Calls fn after `seconds` (real time unless told otherwise). The call is the tween's
    // OnComplete; SetTarget ties it to an object.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);
    static TweenSequence Sequence();

    // ---- every tween of the current engine ----
    // Kills the tweens whose target is `target`, and when `target` is a game object also those of
    // its components (its transform's, for instance) but not of its children. Tweens inside
    // sequences count too; their sequence goes on without them. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    // Same matching rule as Kill(target).
    static bool IsTweening(const Object* target, bool playingOnly = false);
    static std::size_t ActiveCount();

protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    // The core when it may still be steered from outside: alive and not owned by a sequence
    // (those are steered by their sequence; a log line says so).
    TweenCore* Steerable(const char* what) const;
    // The core when its timing may still change: not started, not in a sequence.
    TweenCore* Unstarted(const char* what) const;

    std::shared_ptr<TweenCore> core_;

private:
    friend class TweenSequence;  // nests other handles' tweens
    static Tween Make(const char* what, Object* target, float duration, std::unique_ptr<TweenValue> value);
};

}  // namespace platform::tween

// Sequences come with tweens: Tween::Sequence() returns one.
#include "platform/tween/TweenSequence.h"
