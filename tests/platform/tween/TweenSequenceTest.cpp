// Sequences: children placed on one timeline by Append, Join, Insert and Prepend, intervals and
// callbacks in order, loops of the whole timeline, and what happens to children when the
// sequence or a child's target goes away.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

using namespace platform;
using namespace platform::tween;

namespace {

using Lines = std::vector<std::string>;

// Draining empties the log, so each call returns only the errors since the previous one; lines of
// other levels are thrown away with it.
Lines Errors() {
    Lines out;
    for (const LogLine& l : Log::Drain())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool AnyContains(const Lines& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Drives one engine in fixed ticks and reads the tweens' results off the local position of a
// single box, one axis per tween where they overlap. Callbacks leave their names in events, so a
// test can compare the whole order at once.
class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Lines left over from an earlier test would otherwise be taken for this one's errors.
        Log::Drain();
        box = engine.CreateGameObject("box")->transform();
    }
    // Echo is switched on the Log class, not on the fixture, so it has to be turned back on for
    // the tests that follow.
    void TearDown() override { Log::SetEcho(true); }

    void Run(float seconds) {
        // Rounds up to whole ticks of 0.125, a step that binary floats hold exactly. Run(0.5f)
        // ticks at t = 0, 0.125, 0.25 and 0.375, and the small margin keeps rounding from adding a
        // fifth.
        for (float t = 0; t < seconds - 1e-4f; t += 0.125f) engine.Tick(0.125f);
    }
    // Linear easing makes every expected value a plain proportion: X(4) from 0 stands at 2 after
    // half its second. The start is not given here; it is read from the box when the tween begins.
    Tween X(float end, float d = 1.0f) { return Tween::LocalMoveX(box, end, d).SetEase(Ease::Linear); }
    Tween Y(float end, float d = 1.0f) { return Tween::LocalMoveY(box, end, d).SetEase(Ease::Linear); }
    Tween Z(float end, float d = 1.0f) { return Tween::LocalMoveZ(box, end, d).SetEase(Ease::Linear); }
    float x() const { return box->localPosition().x; }
    float y() const { return box->localPosition().y; }
    float z() const { return box->localPosition().z; }
    auto Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    Engine engine;
    Transform* box = nullptr;
    Lines events;
};

TEST_F(TweenSequenceTest, AppendedTweensPlayInTurnAndReadTheirStartWhenReached) {
    auto seq = Tween::Sequence();
    seq.Append(X(4)).Append(X(10));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(x(), 7.0f);  // the second goes from 4, where the first ended
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    // A finished sequence is killed by default, so the handle goes inactive; SetAutoKill(false)
    // prevents that.
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Tween::IsTweening(box));
}

TEST_F(TweenSequenceTest, JoinAndInsertShareTheTimeline) {
    auto seq = Tween::Sequence();
    seq.Append(X(8)).Join(Y(8)).Insert(0.5f, Z(8));
    // The duration is the latest end, not the sum: Z runs from 0.5 to 1.5. At 1.0 it is therefore
    // halfway, at 4.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Run(0.25f);
    EXPECT_EQ(box->localPosition(), (Vector3{2, 2, 0}));
    Run(0.75f);
    EXPECT_EQ(box->localPosition(), (Vector3{8, 8, 4}));
    Run(0.5f);
    EXPECT_FLOAT_EQ(z(), 8.0f);

    // Join goes with the last one appended or inserted, whatever came between.
    box->SetLocalPosition({0, 0, 0});
    auto two = Tween::Sequence();
    // X takes 0 to 1, Y is inserted at 2 to 3 and the interval fills 3 to 4. Z joins Y, not the
    // interval, and takes 2 to 2.5. At 2.25 Y is a quarter done (1) and Z half done (2).
    two.Append(X(4)).Insert(2, Y(4)).AppendInterval(1).Join(Z(4, 0.5f));
    EXPECT_FLOAT_EQ(two.Duration(), 4.0f);
    Run(2.25f);
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_FLOAT_EQ(z(), 2.0f);
}

TEST_F(TweenSequenceTest, CallbacksIntervalsAndChildrenInTimelineOrder) {
    // Declared before the callbacks because they capture it by reference to read Elapsed(); build
    // then assigns a new sequence to the same variable for each round.
    TweenSequence seq;
    auto at = [&](const char* what) {
        // The name is copied because it is a parameter of the outer lambda, gone by the time the
        // callback runs.
        return [&, what] {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s@%.3f", what, seq.Elapsed());
            events.push_back(buf);
        };
    };
    auto build = [&] {
        seq = Tween::Sequence();
        // Before the last call, a takes 0 to 0.5, ins sits at 0.25, cb at 1 and b takes 1 to 1.5.
        // PrependInterval shifts all of it by 0.25, which gives ins at 0.5, cb at 1.25 and an end
        // at 1.75.
        seq.Append(X(1, 0.5f).OnStart(Note("a start")).OnComplete(Note("a done")))
            .AppendInterval(0.5f)
            .AppendCallback(at("cb"))
            .Append(Y(1, 0.5f).OnStart(Note("b start")).OnComplete(Note("b done")))
            .InsertCallback(0.25f, at("ins"))
            .PrependInterval(0.25f);
        seq.OnComplete(Note("seq done"));
    };
    build();
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Run(2.0f);
    // cb and the start of b share the time 1.25, and the one added first runs first.
    EXPECT_EQ(events, (Lines{"a start", "ins@0.500", "a done", "cb@1.250", "b start", "b done", "seq done"}));

    // Jumping straight to the end passes everything in the same order.
    events.clear();
    box->SetLocalPosition({0, 0, 0});
    build();
    seq.Complete();
    // Elapsed() already stands at the end while the children are passed, so both callbacks report
    // 1.750 although their order is unchanged.
    EXPECT_EQ(events, (Lines{"a start", "ins@1.750", "a done", "cb@1.750", "b start", "b done", "seq done"}));
    EXPECT_EQ(box->localPosition(), (Vector3{1, 1, 0}));
}

TEST_F(TweenSequenceTest, PrependPutsATweenBeforeEverything) {
    auto seq = Tween::Sequence();
    // Prepend pushes X to 0.5 to 1.5, and the Join after it goes with the prepended Y. At 1.0 Y
    // and Z are done and X is halfway.
    seq.Append(X(10)).Prepend(Y(10, 0.5f)).Join(Z(10, 0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Run(0.25f);
    EXPECT_EQ(box->localPosition(), (Vector3{0, 5, 5}));
    Run(0.75f);
    EXPECT_EQ(box->localPosition(), (Vector3{5, 10, 10}));
}

TEST_F(TweenSequenceTest, RestartLoopsReplayTheTimelineFromTheFirstStartValue) {
    int steps = 0, firstDone = 0, callbacks = 0;
    auto seq = Tween::Sequence();
    seq.Append(X(10).OnComplete([&] { ++firstDone; })).Append(X(20)).AppendCallback([&] { ++callbacks; });
    seq.SetLoops(2).OnStepComplete([&] { ++steps; });
    Run(2.5f);
    // Half a second into the second loop: the first child goes from its remembered start of 0, not
    // from the 20 where the first loop ended.
    EXPECT_FLOAT_EQ(x(), 5.0f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(callbacks, 1);
    Run(1.5f);
    EXPECT_FLOAT_EQ(x(), 20.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(firstDone, 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, YoyoRunsTheTimelineBackwardsWithoutItsCallbacks) {
    int callbacks = 0;
    auto seq = Tween::Sequence();
    // After 2.5 seconds the timeline has turned at 2 and is back at 1.5, so x is 15; at 3.5 it is
    // back at 0.5, so x is 5. The callback sits on the turning point and still runs just once.
    seq.Append(X(10)).Append(X(20)).AppendCallback([&] { ++callbacks; }).SetLoops(2, LoopType::Yoyo);
    Run(2.5f);
    EXPECT_FLOAT_EQ(x(), 15.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(x(), 5.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsChildren) {
    Tween a = X(10).OnKill(Note("a killed"));
    Tween b = X(20).OnKill(Note("b killed")).OnComplete(Note("b done"));
    auto seq = Tween::Sequence();
    seq.Append(a).Append(b).OnKill(Note("seq killed"));
    Run(0.5f);
    seq.Kill();
    // Children are killed in timeline order and before the sequence itself. "b done" is absent
    // because a plain Kill completes nothing.
    EXPECT_EQ(events, (Lines{"a killed", "b killed", "seq killed"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    Run(1.0f);
    // The box stays where the kill left it, halfway to 10.
    EXPECT_FLOAT_EQ(x(), 5.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0u);

    // Killed with complete: every child plays out to its end first.
    events.clear();
    auto again = Tween::Sequence();
    again.Append(X(1)).Append(X(2).OnComplete(Note("b done")));
    Run(0.25f);
    EXPECT_EQ(Tween::Kill(box, true), 2);  // both children target the box
    EXPECT_TRUE(again.IsActive());          // the sequence itself has no target
    again.Kill(true);
    EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(TweenSequenceTest, ChildrenMoveOnlyWithTheirSequence) {
    Tween a = X(10);
    auto seq = Tween::Sequence();
    seq.Append(a);
    seq.Pause();
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(a.Elapsed(), 0.0f);
    EXPECT_TRUE(Tween::IsTweening(box));
    // The child still counts as a tween on the box, but passing true asks for one that is playing,
    // and the paused sequence rules that out.
    EXPECT_FALSE(Tween::IsTweening(box, true));

    // A child's own controls are refused with an error and leave the box alone, so its time comes
    // from the sequence alone.
    a.Play();
    a.Goto(0.5f);
    EXPECT_TRUE(AnyContains(Errors(), "belongs to a sequence"));
    EXPECT_FLOAT_EQ(x(), 0.0f);
    seq.Play();
    Run(0.5f);
    EXPECT_FLOAT_EQ(x(), 5.0f);
    EXPECT_TRUE(a.IsPlaying());
    // Goto moves the children at once, without waiting for a tick.
    seq.Goto(0.75f);
    EXPECT_FLOAT_EQ(x(), 7.5f);
}

TEST_F(TweenSequenceTest, DelaysOfTheSequenceAndOfAChild) {
    auto seq = Tween::Sequence();
    seq.Append(X(10).SetDelay(0.5f)).SetDelay(1);
    // The child's delay is part of the timeline (0.5 + 1), while the sequence's own delay of 1 is
    // not counted.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Run(1.25f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    box->SetLocalPosition({4, 0, 0});  // before the child begins: it starts from here
    Run(0.75f);
    // Movement begins at 1 + 0.5 = 1.5 seconds, so at 2.0 the child is halfway from 4 to 10.
    EXPECT_FLOAT_EQ(x(), 7.0f);
}

TEST_F(TweenSequenceTest, DestroyedChildTargetLeavesTheRestRunning) {
    Transform* doomed = engine.CreateGameObject("doomed")->transform();
    int doomedCalls = 0;
    auto seq = Tween::Sequence();
    seq.Append(Tween::LocalMoveX(doomed, 10, 1).OnUpdate([&] { ++doomedCalls; }).OnKill([&] { ++doomedCalls; }))
        .Join(Y(10))
        .Append(Y(20))
        .OnComplete(Note("seq done"));
    Run(0.5f);
    // Zeroed just before the target is destroyed: from here on neither the update nor the kill
    // callback of that child may run.
    doomedCalls = 0;
    platform::Destroy(doomed->gameObject());
    Run(1.5f);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_FLOAT_EQ(y(), 20.0f);
    EXPECT_EQ(events, (Lines{"seq done"}));

    // A child killed by target: the sequence goes on without it.
    box->SetLocalPosition({0, 0, 0});
    Transform* other = engine.CreateGameObject("other")->transform();
    auto two = Tween::Sequence();
    two.Append(Tween::LocalMoveX(other, 10, 1).SetEase(Ease::Linear)).Join(Y(10));
    Run(0.5f);
    EXPECT_EQ(Tween::Kill(other), 1);
    EXPECT_TRUE(two.IsActive());
    Run(0.5f);
    // The killed child stops at its halfway point while Y, joined to it, still reaches 10.
    EXPECT_FLOAT_EQ(other->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(y(), 10.0f);

    // A sequence tied to an object dies with it, children and all, though they target others.
    GameObject* owner = engine.CreateGameObject("owner");
    auto three = Tween::Sequence();
    three.Append(Y(20).OnUpdate([&] { ++doomedCalls; })).SetTarget(owner);
    Run(0.5f);
    EXPECT_FLOAT_EQ(y(), 15.0f);
    EXPECT_TRUE(Tween::IsTweening(owner));
    platform::Destroy(owner);
    // Zeroed after Destroy, so only calls made by later ticks count.
    doomedCalls = 0;
    Run(0.5f);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_FLOAT_EQ(y(), 15.0f);
    EXPECT_FALSE(three.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, SequencesNest) {
    auto inner = Tween::Sequence();
    inner.Append(Y(10, 0.5f)).Append(Y(0, 0.5f)).SetLoops(2);
    auto outer = Tween::Sequence();
    outer.Append(X(10)).Append(inner).AppendCallback(Note("outer end"));
    // The inner sequence lasts 1 second and loops twice, so it takes up 2 seconds after X. At 1.25
    // and at 2.25 it is a quarter into a loop, with y halfway up to 10 both times.
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
    Run(1.25f);
    EXPECT_FLOAT_EQ(y(), 5.0f);
    Run(1.0f);  // second loop of the inner sequence, on its way up again
    EXPECT_FLOAT_EQ(y(), 5.0f);
    EXPECT_TRUE(events.empty());
    Run(0.75f);
    EXPECT_EQ(box->localPosition(), (Vector3{10, 0, 0}));
    EXPECT_EQ(events, (Lines{"outer end"}));
}

TEST_F(TweenSequenceTest, RestartPutsChildrenBackOnTheirStartValues) {
    // Two children on x: the box must end on the first one's start, not on the second's (10).
    auto seq = Tween::Sequence();
    // Without SetAutoKill(false) the sequence would be gone once complete and there would be
    // nothing to restart.
    seq.Append(X(10)).Append(X(20)).Join(Y(10)).SetAutoKill(false);
    Run(2.0f);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(box->localPosition(), (Vector3{20, 10, 0}));
    seq.Restart();
    EXPECT_EQ(box->localPosition(), (Vector3{0, 0, 0}));
    Run(1.5f);
    // At 1.5 both second-half children are halfway: x between 10 and 20, y between 0 and 10.
    EXPECT_EQ(box->localPosition(), (Vector3{15, 5, 0}));
}

TEST_F(TweenSequenceTest, WhatASequenceRefuses) {
    auto seq = Tween::Sequence();
    Tween shared = X(1);
    seq.Append(shared);
    auto other = Tween::Sequence();
    other.Append(shared);
    EXPECT_TRUE(AnyContains(Errors(), "already in a sequence"));

    Tween running = Y(1);
    // This tick starts not only the loose tween but also seq, and the refusal of a late Append to
    // seq further down depends on that.
    Run(0.125f);
    auto late = Tween::Sequence();
    late.Append(running);
    EXPECT_TRUE(AnyContains(Errors(), "already running"));

    seq.Append(Z(1));
    EXPECT_TRUE(AnyContains(Errors(), "has already started"));

    auto fresh = Tween::Sequence();
    fresh.Append(fresh);
    EXPECT_TRUE(AnyContains(Errors(), "itself"));
    fresh.Append(Z(1).SetLoops(-1));
    EXPECT_TRUE(AnyContains(Errors(), "loops forever"));
    // The endless child is reported but not dropped: it is placed as a single pass of one second.
    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
    fresh.SetLoops(2, LoopType::Incremental);
    EXPECT_TRUE(AnyContains(Errors(), "incrementally"));
    fresh.Append(Tween());
    fresh.Insert(-1, Z(2));
    // Fetched once for both checks, since a second call to Errors() would find the log already
    // drained.
    Lines errors = Errors();
    EXPECT_TRUE(AnyContains(errors, "empty"));
    EXPECT_TRUE(AnyContains(errors, "not a time"));
}

TEST_F(TweenSequenceTest, ChildCallbackMayKillItsSequence) {
    // The kill lands while the sequence is walking its children: the walk stops there, and what
    // the sequence holds is let go only after it (the sanitizer watches for the rest).
    TweenSequence seq = Tween::Sequence();
    // X and Y both end at 0.25, but X comes first and its callback kills the sequence, so Y's
    // completion is not reported and Z does not start.
    seq.Append(X(1, 0.25f).OnComplete([&] { seq.Kill(); }))
        .Join(Y(1, 0.25f).OnComplete(Note("joined done")))
        .Append(Z(1, 0.25f).OnStart(Note("never")))
        .OnKill(Note("seq killed"));
    Run(0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(events, (Lines{"seq killed"}));
    // The end value is written before OnComplete runs, so the kill does not cost X its last step.
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_FLOAT_EQ(z(), 0.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, ThrowingCallbackEndsTheSequence) {
    Tween child = X(10).OnKill(Note("child killed"));
    auto seq = Tween::Sequence();
    seq.Append(child).InsertCallback(0.5f, [] { throw std::runtime_error("cue failed"); });
    // A tween outside the sequence shows that the exception is caught and logged inside the tick:
    // it neither escapes from Run nor stops other tweens.
    Transform* bystander = engine.CreateGameObject("bystander")->transform();
    Tween::LocalMoveX(bystander, 1, 1).OnComplete(Note("bystander done"));
    Run(1.0f);
    EXPECT_TRUE(AnyContains(Errors(), "cue failed"));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(child.IsActive());
    // The exception comes at 0.5, so x stays at half of 10.
    EXPECT_FLOAT_EQ(x(), 5.0f);
    EXPECT_EQ(events, (Lines{"child killed", "bystander done"}));
}

}  // namespace
