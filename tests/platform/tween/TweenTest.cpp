// Single tweens driven by the engine's frame loop: values over time, loops, delays and start
// values, killing and completing, targets that die, time scale, callbacks and their failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenModule.h"

using namespace platform;
using namespace platform::tween;

namespace {

// Each test builds tweens on objects of a real engine, steps it by frames of fixed length and
// compares the written values, the handles and the recorded callbacks with numbers worked out by
// hand. The fixture holds the engine, the frame stepper and an event list that callbacks append
// to, so a test can check order as well as values. Errors go through a shared log: one helper
// drains it into a list and the other searches such a list. A test that wants to search the same
// errors twice has to keep the drained list.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    // Draining empties the log, so a call returns just the errors logged since the last drain.
    // Lines of other levels are dropped here and cannot be read afterwards.
    for (const LogLine& l : Log::Drain())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// Both texts must occur in the same line. Two log lines that hold one text each do not count as a
// match.
bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
    for (const auto& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

// GoogleTest builds a new fixture object for each test, so engine and events start fresh, while
// the log and its echo setting are static and have to be reset by hand.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests provoke errors on purpose; without this they would be echoed during the run.
        Log::SetEcho(false);
        // Throws away what earlier tests, or the construction of this fixture's engine, left in
        // the log. Tests that expect an exact number of errors depend on it.
        Log::Drain();
    }
    void TearDown() override { Log::SetEcho(true); }

    // The pointer is not owned by the test: once the object or its scene is destroyed it must not
    // be used again. Without a parent the object is made at the top level.
    Transform* Make(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent)->transform();
    }
    // Frames of 1/8 s: sums of them are exact, so sample times land where the test says.
    void Run(float seconds) {
        // The small margin keeps rounding in the argument from adding a frame. Run(0.25f) ticks at
        // t = 0 and 0.125 and stops at 0.25, so two frames; a length that is no multiple of 0.125
        // is rounded up to whole frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.125f) engine.Tick(0.125f);
    }

    // Destroyed after the test body has returned. Locals that callbacks capture by reference are
    // gone by then, so such a callback must not be one that fires during teardown.
    Engine engine;
    std::vector<std::string> events;
    // The text is copied into the closure, while the list is reached through the fixture. Several
    // callbacks can therefore share one list, and their order can be compared in one go.
    auto Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(TweenTest, MovesAlongTheCurveAndIsKilledAtTheEnd) {
    Transform* t = Make("box");
    t->SetLocalPosition({1, 2, 3});
    // Only x and z differ between start and end. After a quarter of the time x is 1 + 4 * 0.25 = 2
    // and z is 3 - 4 * 0.25 = 2, so one axis is seen rising and the other falling.
    Tween linear = Tween::LocalMove(t, {5, 2, -1}, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(t->localPosition().z, 2.0f);
    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_FLOAT_EQ(linear.Elapsed(), 0.25f);
    Run(0.75f);
    EXPECT_EQ(t->localPosition(), (Vector3{5, 2, -1}));
    // Finishing kills a tween by default: the handle goes inactive and the target no longer counts
    // as tweening. PausePlayGotoAndRestart covers the case where that is switched off.
    EXPECT_FALSE(linear.IsActive());
    EXPECT_FALSE(Tween::IsTweening(t));

    // Without SetEase the curve is OutQuad: three quarters of the way at half time.
    Transform* u = Make("other");
    Tween::MoveY(u, 8, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(u->position().y, 6.0f);
}

TEST_F(TweenTest, LoopTypesAtChosenTimes) {
    // x from 0 to 10 in 1 s, linear; times are after the start.
    struct Case {
        LoopType type;
        // -1 means endless.
        int loops;
        // Seconds to run. Multiples of 1/8 keep the sample on a frame boundary.
        float at;
        float x;
    };
    // At 1.25 s the second loop is a quarter done: Restart gives 2.5 again, Incremental 10 + 2.5 =
    // 12.5, Yoyo 10 - 2.5 = 7.5. At 4 s a three-loop tween is past its end and must hold its final
    // value, which for Yoyo is 10 after an odd number of loops and 0 after an even one. Endless
    // Incremental at 7.25 s has seven loops behind it: 70 + 2.5.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 2.5f},     {LoopType::Restart, 3, 1.25f, 2.5f},
        {LoopType::Restart, 3, 2.5f, 5.0f},      {LoopType::Restart, 3, 4.0f, 10.0f},
        {LoopType::Incremental, 3, 0.25f, 2.5f}, {LoopType::Incremental, 3, 1.25f, 12.5f},
        {LoopType::Incremental, 3, 2.5f, 25.0f}, {LoopType::Incremental, 3, 4.0f, 30.0f},
        {LoopType::Yoyo, 3, 0.25f, 2.5f},        {LoopType::Yoyo, 3, 1.25f, 7.5f},
        {LoopType::Yoyo, 3, 2.5f, 5.0f},         {LoopType::Yoyo, 3, 4.0f, 10.0f},
        {LoopType::Yoyo, 2, 4.0f, 0.0f},         {LoopType::Restart, -1, 7.25f, 2.5f},
        {LoopType::Incremental, -1, 7.25f, 72.5f},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that x starts at 0 and not where the last case ended.
        Transform* t = Make("looper");
        int steps = 0, completes = 0;
        Tween::LocalMoveX(t, 10, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Run(c.at);
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at);
        EXPECT_NEAR(t->localPosition().x, c.x, 1e-4f);
        // The cast drops the fraction, leaving the loops that were finished: 2.5 gives 2. For a
        // finite tween the count stops at its loops, so 4.0 with three loops gives 3.
        const int expectedSteps = c.loops < 0 ? static_cast<int>(c.at) : std::min(static_cast<int>(c.at), c.loops);
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(completes, c.loops > 0 && c.at >= c.loops ? 1 : 0);
        EXPECT_EQ(Tween::IsTweening(t), c.loops < 0 || c.at < c.loops);
        // The callbacks hold references to steps and completes, which end with this pass of the
        // loop. Endless and unfinished tweens would go on calling them while the next case runs.
        Tween::Kill(t);
    }
}

TEST_F(TweenTest, YoyoReplaysTheEaseInReverseTime) {
    Transform* t = Make("yoyo");
    Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Run(0.25f);
    EXPECT_NEAR(t->localPosition().x, 10 * 0.4375f, 1e-4f);  // OutQuad(0.25)
    // Now at 1.25 s, so the second loop is a quarter done and reads the curve at 1 - 0.25 = 0.75.
    // Easing the way back afresh would give 10 * (1 - 0.4375) = 5.625 instead, so the expected
    // value tells the two apart.
    Run(1.0f);
    // A quarter into the way back stands where the forward run was at three quarters.
    EXPECT_NEAR(t->localPosition().x, 10 * 0.9375f, 1e-4f);  // OutQuad(0.75)
}

TEST_F(TweenTest, EndlessTweenRunsUntilCompletedAndThenFinishesItsLoop) {
    Transform* t = Make("spinner");
    bool completed = false;
    Tween tw = Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        completed = true;
    });
    // By default the duration covers the loops, hence infinity here; passing false asks for a
    // single loop.
    EXPECT_EQ(tw.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(tw.Duration(false), 1.0f);
    // Two whole loops and a quarter of the third, which is why CompletedLoops is 2 and the time
    // inside the loop is 0.25.
    Run(2.25f);
    EXPECT_EQ(tw.CompletedLoops(), 2);
    EXPECT_FLOAT_EQ(tw.Elapsed(false), 0.25f);
    // An endless tween has no last loop to jump to, so it completes at the end of the one it is
    // in: 20 from two finished loops plus 10 for the third. A finite tween goes to its last loop
    // instead, as KillWithCompleteJumpsToTheEndFirst shows.
    tw.Complete();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t->localPosition().x, 30.0f);  // end of the third loop
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int aKilled = 0, aCompleted = 0;
    Tween::LocalMoveX(a, 10, 1.0f).SetEase(Ease::Linear).OnKill([&] { ++aKilled; }).OnComplete([&] { ++aCompleted; });
    // A second tween on the same target but another property, so that the kill has to find more
    // than the first match.
    Tween::Scale(a, 2.0f, 1.0f).OnKill([&] { ++aKilled; });
    Tween bMove = Tween::LocalMoveX(b, 10, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);

    // Returns how many tweens were killed. A plain kill runs OnKill for each but not OnComplete,
    // and leaves the value reached so far, 10 * 0.5 = 5.
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_EQ(aKilled, 2);
    EXPECT_EQ(aCompleted, 0);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    EXPECT_EQ(Tween::Kill(a), 0);  // nothing left to kill

    Run(0.25f);
    EXPECT_FLOAT_EQ(a->localPosition().x, 5.0f);  // stays where it was killed
    EXPECT_FLOAT_EQ(b->localPosition().x, 7.5f);
    EXPECT_TRUE(bMove.IsActive());
}

TEST_F(TweenTest, KillOnAGameObjectReachesItsComponentsButNotItsChildren) {
    Transform* parent = Make("parent");
    Transform* child = Make("child", parent);
    GameObject* go = parent->gameObject();
    float level = 0;
    Tween onTransform = Tween::LocalMoveX(parent, 10, 1.0f);
    // The game object itself is the target here, unlike the tween above, whose target is the
    // transform. Killing by the object has to find both.
    Tween onObject = Tween::Float(go, [&] { return level; }, [&](float v) { level = v; }, 1, 1.0f);
    Tween onChild = Tween::LocalMoveX(child, 10, 1.0f);

    EXPECT_TRUE(Tween::IsTweening(go));
    EXPECT_TRUE(Tween::IsTweening(child->gameObject()));
    // Two and not three: the child has a game object of its own, so its tween belongs to that one.
    EXPECT_EQ(Tween::Kill(go), 2);
    EXPECT_FALSE(onTransform.IsActive());
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_TRUE(onChild.IsActive());
    // The transform's own tweens are found by the transform, not the other way round.
    Tween again = Tween::Float(go, [&] { return level; }, [&](float v) { level = v; }, 1, 1.0f);
    EXPECT_EQ(Tween::Kill(parent), 0);
    EXPECT_TRUE(again.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    Transform* t = Make("box");
    Tween tw = Tween::LocalMoveY(t, 4, 2.0f).SetDelay(1).OnStart(Note("start")).OnComplete(Note("complete")).OnKill(
        Note("kill"));
    Run(0.5f);  // still in its delay
    // Completing from inside the delay skips the rest of the wait, yet still runs OnStart before
    // OnComplete. OnKill comes last.
    tw.Kill(true);
    EXPECT_FLOAT_EQ(t->localPosition().y, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));

    events.clear();
    Tween::LocalMoveY(t, 9, 2.0f).SetLoops(3, LoopType::Incremental).OnComplete(Note("complete"));
    Run(0.5f);
    EXPECT_EQ(Tween::Kill(t, true), 1);
    // The start was 4 and the end 9, so a loop adds 5 and three loops end at 19, although the kill
    // came during the first.
    EXPECT_FLOAT_EQ(t->localPosition().y, 4 + 3 * 5.0f);  // the end of the last loop
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Transform* t = Make("box");
    Tween tw = Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(1).OnStart(Note("start"));
    Run(0.5f);
    EXPECT_TRUE(events.empty());
    // The delay is not part of the elapsed time.
    EXPECT_FLOAT_EQ(tw.Elapsed(), 0.0f);
    t->SetLocalPosition({6, 0, 0});  // moved by something else while the tween waits
    // 1.5 s in total, of which 1 s is delay. Half of the tween has run: 6 + (10 - 6) * 0.5 = 8.
    Run(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(t->localPosition().x, 8.0f);  // halfway from 6, not from 0
}

TEST_F(TweenTest, RelativeAndFromEnds) {
    Transform* t = Make("box");
    t->SetLocalPosition({2, 0, 0});
    // Relative makes the end value an offset from the start: 2 + 3 = 5.
    Tween::LocalMoveX(t, 3, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);

    // From: the target jumps to the given value at once and comes back to where it was.
    Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(1).From();
    EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
    // From writes its value at the call, but the way back still waits for the delay. After 1.5 s
    // half of it is done: 10 + (5 - 10) * 0.5 = 7.5.
    Run(1.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 7.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);

    // SetRelative stands before From because From moves the target at once. The offset is added to
    // where the target is, so it jumps to 5 + 10 = 15 and returns to 5.
    Tween::LocalMoveX(t, 10, 1.0f).SetRelative().From();
    EXPECT_FLOAT_EQ(t->localPosition().x, 15.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);

    // Too late once the start value has been read.
    Tween late = Tween::LocalMoveX(t, 1, 1.0f);
    // One frame is enough for the start value to be read. After it From and SetRelative are
    // refused, with one error each.
    Run(0.125f);
    late.From().SetRelative();
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    Transform* scaled = Make("scaled");
    Transform* real = Make("real");
    Tween::LocalMoveX(scaled, 10, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow real time, so the time scale does not reach it.
    Tween::LocalMoveX(real, 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    bool realCall = false, scaledCall = false;
    // A delayed call runs on real time unless its third argument is false.
    Tween::DelayedCall(0.5f, [&] { realCall = true; });
    Tween::DelayedCall(0.5f, [&] { scaledCall = true; }, false);
    Time::SetTimeScale(0);
    Run(0.75f);
    EXPECT_FLOAT_EQ(scaled->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(real->localPosition().x, 7.5f);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(scaledCall);

    // The frozen tweens pick up the new scale without being touched. A quarter of a second at
    // scale 2 is 0.5 s for them: x reaches 5 and the scaled call falls due.
    Time::SetTimeScale(2);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scaled->localPosition().x, 5.0f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween own = Tween::LocalMoveX(root, 10, 1.0f).OnUpdate(count).OnComplete(count).OnKill(count);
    Tween below = Tween::Scale(child, 3.0f, 1.0f).OnUpdate(count).OnKill(count);
    float alpha = 1;
    Tween generic = Tween::Fade(child->gameObject(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1.0f)
                        .OnUpdate(count)
                        .OnKill(count);
    // A delayed call has no object of its own. SetTarget ties it to the child, so it ends with the
    // child.
    Tween waiting = Tween::DelayedCall(5, count).SetTarget(child->gameObject());
    Run(0.25f);
    // Forgets the updates counted while the objects were alive; from here on a single call is a
    // failure.
    calls = 0;

    // Destroying the root takes the child with it, so tweens on either object, on a component or
    // with a game object as target must end.
    platform::Destroy(root->gameObject());
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(below.IsActive());
    EXPECT_FALSE(generic.IsActive());
    EXPECT_FALSE(waiting.IsActive());  // long before its call was due
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    // The handles outlive the objects and stay harmless.
    own.Complete();
    own.Restart();
    below.Kill(true);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TargetDestroyedByACallbackMidFrameIsNotTouchedAgain) {
    // Replacing the scene frees its objects at once, inside the callback.
    Transform* t = Make("doomed");
    Transform* other = Make("also doomed");
    bool completed = false, otherUpdated = false;
    // OnStepComplete comes before OnComplete at the end of the single loop. The scene is gone
    // after the first, so the second must not run any more.
    Tween::LocalMoveX(t, 10, 0.25f).OnStepComplete([&] { engine.ReplaceActiveScene("next"); }).OnComplete([&] {
        completed = true;
    });
    // Made later, so its turn in the frame comes after the tween that replaces the scene; it must
    // not write to its freed target.
    Tween::LocalMoveX(other, 10, 1.0f).OnUpdate([&] { otherUpdated = true; });
    Run(0.25f);
    // The first of the two frames updated this tween rightly, so the flag is cleared before the
    // check.
    otherUpdated = false;
    Run(0.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(otherUpdated);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOnlyItsTweenDies) {
    Transform* a = Make("thrower");
    Transform* b = Make("bystander");
    bool bDone = false, aKilled = false;
    // Three loops, so the tween would have gone on after the failed step. The exception kills it
    // at the end of the first loop, and OnKill still runs.
    Tween bad = Tween::LocalMoveX(a, 1, 0.25f).SetLoops(3).OnStepComplete([] { throw std::runtime_error("boom"); }).OnKill(
        [&] { aKilled = true; });
    Tween::LocalMoveX(b, 1, 0.5f).OnComplete([&] { bDone = true; });
    Run(0.25f);
    // Kept in a variable because three checks need it and a second drain would come back without
    // these lines.
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(AnyContains(errors, "OnStepComplete", "boom"));
    // The log line names the target as well as the callback and the exception text.
    EXPECT_TRUE(AnyContains(errors, "'thrower'"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(aKilled);

    // A throwing OnComplete: the frame goes on and later tweens still finish.
    Transform* c = Make("third");
    bool cDone = false;
    Tween::LocalMoveX(c, 1, 0.25f).OnComplete([] { throw std::logic_error("bad end"); });
    // Created after the throwing tween and ending on the same frame, so its OnComplete can run
    // only if the exception did not break off the frame.
    Tween::LocalMoveX(b, 2, 0.25f).OnComplete([&] { cDone = true; });
    Run(0.25f);
    EXPECT_TRUE(bDone);
    EXPECT_TRUE(cDone);
    EXPECT_TRUE(AnyContains(Errors(), "OnComplete", "bad end"));
    // The end value is written before OnComplete runs, so the failure does not cost the last step.
    EXPECT_FLOAT_EQ(c->localPosition().x, 1.0f);

    // A setter that throws (a generic tween on something gone) is caught the same way.
    Tween broken = Tween::To([] { return 0.0f; }, [](float) { throw MissingReference("image"); }, 1, 1.0f);
    Run(0.125f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(AnyContains(Errors(), "image"));
}

TEST_F(TweenTest, CallbacksComeInOrder) {
    Transform* t = Make("box");
    Tween::LocalMoveX(t, 1, 0.25f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Four frames, two in each loop. On a frame that ends a loop the update is reported before the
    // step; the last one adds complete and then kill.
    Run(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                                "complete", "kill"}));

    // A long frame that passes several loops reports each of them, once, before completing.
    events.clear();
    // Loops end at 0.05, 0.10, 0.15, 0.20 and 0.25 s. The first tick, to 0.125, passes two of
    // them; the second runs beyond the end and reports the other three, then the completion.
    Tween::LocalMoveX(t, 1, 0.05f).SetLoops(5).OnStepComplete(Note("step")).OnComplete(Note("complete"));
    engine.Tick(0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step"}));
    engine.Tick(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step", "step", "step", "complete"}));
}

TEST_F(TweenTest, TweensMadeDuringTheAdvanceStartTheNextFrame) {
    Transform* t = Make("box");
    // Declared outside the callback so that the handle made in it can be checked afterwards.
    Tween second;
    Tween::LocalMoveX(t, 1, 0.125f).OnComplete([&] {
        second = Tween::LocalMoveY(t, 1, 1.0f).SetEase(Ease::Linear);
    });
    // The new tween is made during this frame's advance and must not receive its 0.125 s: elapsed
    // time and y are still 0.
    Run(0.125f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.25f);
}

TEST_F(TweenTest, LaterTweensWriteLastInAFrame) {
    // Two tweens on one value run in creation order every frame: the second reads its start
    // after the first wrote 1.25 on the first frame, and then writes last.
    Transform* t = Make("box");
    Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMoveX(t, -10, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // Comes to 1.25 - 5.625 = -4.375, on the way to -10 from the 1.25 it read. The first tween
    // alone would stand at 5.
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.25f + (-10 - 1.25f) * 0.5f);
    // Different axes of one transform run side by side.
    Transform* u = Make("axes");
    // Each of these must write just its own axis. If one put back a whole position it had read at
    // the start, the last writer would undo the other.
    Tween::MoveX(u, 4, 1.0f);
    Tween::MoveZ(u, 8, 1.0f);
    Tween::ScaleY(u, 3, 1.0f);
    Run(1.0f);
    EXPECT_EQ(u->position(), (Vector3{4, 0, 8}));
    EXPECT_EQ(u->localScale(), (Vector3{1, 3, 1}));
}

TEST_F(TweenTest, PausePlayGotoAndRestart) {
    Transform* t = Make("box");
    // Without auto kill the tween outlives its end, which the restart further down needs.
    Tween tw = Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnStart(Note("start"));
    Run(0.25f);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.5f);
    tw.Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);

    // Goto writes the value at once, without waiting for a frame: 10 * 0.875 = 8.75.
    tw.Goto(0.875f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 8.75f);
    Run(0.5f);
    // Finished but kept: it stays on its end, alive, until restarted.
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);

    // Restart puts the start value back at once and plays again. OnStart runs a second time, hence
    // two entries in the list.
    tw.Restart();
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "start"}));

    // Moved from inside its own callback: that move wins over the frame's.
    Transform* u = Make("skipper");
    Tween skip = Tween::LocalMoveX(u, 10, 1.0f).SetEase(Ease::Linear);
    // The frame alone would have given 0.125 s and x = 1.25. The jump made inside the callback has
    // to stay: 0.5 s and x = 5, neither overwritten nor added to.
    skip.OnStart([&skip] { skip.Goto(0.5f); });
    Run(0.125f);
    EXPECT_FLOAT_EQ(u->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(skip.Elapsed(), 0.5f);
}

TEST_F(TweenTest, EmptyAndKilledHandlesDoNothing) {
    Tween none;
    // Setters on an empty handle return something that can be chained further, so callers need not
    // check it first.
    none.SetEase(Ease::InBack).SetDelay(1).SetLoops(2).SetRelative().From().OnComplete([] {});
    none.Kill(true);
    none.Complete();
    none.Pause();
    none.Play();
    none.Restart();
    none.Goto(1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Elapsed(), 0.0f);
    EXPECT_EQ(none.Duration(), 0.0f);

    Transform* t = Make("box");
    bool called = false;
    Tween tw = Tween::LocalMoveX(t, 10, 1.0f);
    tw.Kill();
    // A killed tween cannot be brought back: callbacks added now are ignored, Restart and Complete
    // do nothing, and none of it is logged as an error.
    tw.OnComplete([&] { called = true; }).Restart();
    tw.Complete();
    Run(1.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TweenTest, BadInputIsLoggedAndSurvived) {
    Transform* t = Make("box");
    // Factories give back an inactive handle on bad input, and the message names the factory that
    // was called.
    EXPECT_FALSE(Tween::LocalMove(nullptr, {1, 1, 1}, 1).IsActive());
    EXPECT_TRUE(AnyContains(Errors(), "LocalMove", "no target"));

    // A negative duration is logged, but the tween is still made, with length zero. It reaches its
    // end value of 3 on the next frame.
    Tween negative = Tween::LocalMoveX(t, 3, -1);
    EXPECT_TRUE(AnyContains(Errors(), "duration"));
    Run(0.125f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);  // a zero-length tween ends on its first frame
    EXPECT_FALSE(negative.IsActive());

    // One error for the negative delay and one for a loop count that is neither -1 nor a usable
    // number.
    Tween::LocalMoveX(t, 4, 1).SetDelay(-2).SetLoops(-7);
    EXPECT_EQ(Errors().size(), 2u);
    // A missing getter and a missing callback are refused when the tween is made, with an error
    // each.
    EXPECT_FALSE(Tween::To(std::function<float()>(), [](float) {}, 1, 1).IsActive());
    EXPECT_FALSE(Tween::DelayedCall(1, nullptr).IsActive());
    EXPECT_EQ(Errors().size(), 2u);

    // An endless loop of nothing plays once instead of hanging the frame.
    Tween::DelayedCall(0, [] {}).SetLoops(-1);
    Run(0.125f);
    EXPECT_TRUE(AnyContains(Errors(), "loop forever"));
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    Transform* t = Make("turret");
    Tween::Rotate(t, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
    // The short way from 0 to 350 degrees is 10 degrees backwards, so halfway stands at -5, read
    // as 355. The long way would pass 175.
    Run(0.5f);
    EXPECT_NEAR(t->eulerAngles().y, 355.0f, 1e-3f);
    Run(0.5f);
    EXPECT_TRUE(t->rotation() == Quaternion::Euler(0, 350, 0));

    // Relative and incremental turns keep adding the same rotation.
    Transform* u = Make("wheel");
    Tween::LocalRotate(u, {0, 0, 90}, 1.0f).SetEase(Ease::Linear).SetRelative().SetLoops(3, LoopType::Incremental);
    // Two and a half turns of 90 degrees make 225. The check measures the angle between the
    // rotations, since one rotation can be written as different Euler angles.
    Run(2.5f);
    EXPECT_NEAR(Quaternion::Angle(u->localRotation(), Quaternion::Euler(0, 0, 225)), 0.0f, 0.05f);
    Run(0.5f);
    EXPECT_TRUE(u->localRotation() == Quaternion::Euler(0, 0, 270));
}

TEST_F(TweenTest, JumpHopsOnArcsAndLands) {
    Transform* t = Make("hopper");
    t->SetLocalPosition({0, 1, 0});
    // Height 2 and two hops in 1 s, so a hop takes 0.5 s and covers 4 in x. The height is added to
    // the straight line from start to end, here level at y = 1.
    Tween::LocalJump(t, {8, 1, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);  // top of the first hop
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-5f);
    Run(0.25f);  // between the hops
    EXPECT_NEAR(t->localPosition().y, 1.0f, 1e-5f);
    // A quarter into the second hop. The arc is a parabola, 4 * 0.25 * 0.75 = 0.75 of the height,
    // so y = 1 + 1.5.
    Run(0.125f);
    EXPECT_NEAR(t->localPosition().y, 1.0f + 2.0f * 0.75f, 1e-5f);
    Run(0.375f);
    EXPECT_EQ(t->localPosition(), (Vector3{8, 1, 0}));
}

TEST_F(TweenTest, PunchSwingsAndComesBack) {
    Transform* t = Make("button");
    t->SetLocalScale({2, 2, 2});
    // Four swings in 1 s, 0.25 s each. The reach shrinks evenly to zero over the whole time, and
    // 0.5 is the share of it used on the swings that go back past the start.
    Tween::PunchScale(t, {1, 1, 0}, 1.0f, 4, 0.5f).SetEase(Ease::Linear);
    Run(0.125f);  // first swing, out towards the punch
    // The middle of the first swing: the sine is 1 and 1 - 0.125 = 0.875 of the reach is left, so
    // x = 2.875.
    EXPECT_NEAR(t->localScale().x, 2 + std::sin(0.5f * 3.14159265f) * 0.875f, 1e-4f);
    Run(0.25f);  // second swing, past the start at half the reach
    // The middle of the second swing, at 0.375 s: half the reach times 0.625 that is left, so x =
    // 2 - 0.3125.
    EXPECT_NEAR(t->localScale().x, 2 - 0.5f * 0.625f, 1e-4f);
    EXPECT_EQ(t->localScale().z, 2.0f);
    Run(0.625f);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, InterfaceRectanglesAndGenericValues) {
    // The last argument asks for an object with a RectTransform.
    RectTransform* r = engine.CreateGameObject("panel", nullptr, true)->rectTransform();
    ASSERT_NE(r, nullptr);
    r->SetAnchoredPosition({10, 20});
    Tween::AnchorPosX(r, 30, 1.0f).SetEase(Ease::Linear);
    Tween::SizeDelta(r, {200, 50}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, 20.0f);
    // Halfway between the size of a new rectangle, 100 x 100, and 200 x 50.
    EXPECT_EQ(r->sizeDelta(), (Vector2{150, 75}));
    Run(0.5f);
    // A relative move by nothing has to leave the rectangle where it is; read as an absolute goal
    // it would go to the origin.
    Tween::AnchorPos(r, {0, 0}, 0.5f).SetRelative();
    Run(0.5f);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{30, 20}));

    platform::Color tint = platform::Color::white();
    GameObject* image = engine.CreateGameObject("image");
    // The four channels move on their own: from white, g goes 1 to 0.5 and stands at 0.75 halfway,
    // alpha goes 1 to 0 and stands at 0.5.
    Tween::Color(image, [&] { return tint; }, [&](platform::Color c) { tint = c; }, platform::Color(0, 0.5f, 1, 0), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(tint.r, 0.5f);
    EXPECT_FLOAT_EQ(tint.g, 0.75f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    EXPECT_TRUE(Tween::IsTweening(image));
    Run(0.5f);
    EXPECT_EQ(tint, platform::Color(0, 0.5f, 1, 0));

    Vector3 v{};
    Tween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 1.0f).SetEase(Ease::InQuad);
    // InQuad at half time is 0.5 * 0.5 = 0.25, so a quarter of {2, 4, 6} is reached.
    Run(0.5f);
    EXPECT_EQ(v, (Vector3{0.5f, 1, 1.5f}));
}

TEST_F(TweenTest, IdsAndKillAll) {
    Transform* t = Make("box");
    Tween a = Tween::LocalMoveX(t, 1, 1).SetId(7);
    Tween b = Tween::LocalMoveY(t, 1, 1).SetId("intro");
    Tween c = Tween::LocalMoveZ(t, 1, 1).SetId(8);
    EXPECT_EQ(Tween::KillById(7), 1);
    EXPECT_EQ(Tween::KillById("intro"), 1);
    EXPECT_EQ(Tween::KillById("outro"), 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    Tween::DelayedCall(1, [] {});
    // The tween with id 8 and the delayed call are left; the other two were killed by id.
    EXPECT_EQ(Tween::ActiveCount(), 2u);
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndHoldTheirOwnTween) {
    // A handle captured by its own callback, and a tween killed from inside its callback: both
    // must leave nothing behind (the sanitizer reports leaks and use after free).
    Transform* t = Make("box");
    Tween self = Tween::LocalMoveX(t, 10, 1.0f);
    int updates = 0;
    // Captured by value after the handle was assigned, so the copy refers to this very tween.
    self.OnUpdate([self, &updates]() mutable {
        ++updates;
        self.Kill();
    });
    // Lasts 5 s, far beyond the half second run here, so it still holds its own handle in its
    // callback when the engine is destroyed.
    Tween keeper = Tween::LocalMoveY(t, 10, 5.0f);
    keeper.OnComplete([keeper] { (void)keeper; });
    // A callback that replaces itself while it runs, then still reads its own captures.
    Tween swap = Tween::LocalMoveZ(t, 10, 5.0f);
    std::string said;
    int replacements = 0;
    swap.OnUpdate([swap, &said, &replacements, word = std::string("first call")]() mutable {
        // Replaces the callback that is running. Its captures have to live until it returns,
        // because word is read on the next line.
        swap.OnUpdate([&replacements] { ++replacements; });
        said = word;
    });
    Run(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(keeper.IsActive());  // still running when the engine goes away
    EXPECT_EQ(said, "first call");
    // Four frames ran: the first called the original, the other three its replacement.
    EXPECT_EQ(replacements, 3);
}

TEST_F(TweenTest, ModuleAddedOnFirstUseAndOnlyOnce) {
    // Asked before the first tween is made, because making one is what adds the module.
    EXPECT_EQ(engine.GetModule<TweenModule>(), nullptr);
    Tween::DelayedCall(1, [] {});
    TweenModule* m = engine.GetModule<TweenModule>();
    ASSERT_NE(m, nullptr);
    Tween::DelayedCall(1, [] {});
    // The same pointer again: the second call found the module that the first had added, so both
    // tweens are counted in one place.
    EXPECT_EQ(engine.GetModule<TweenModule>(), m);
    EXPECT_EQ(m->ActiveCount(), 2u);
}

}  // namespace
