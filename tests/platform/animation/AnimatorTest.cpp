// The animator's state machine, its events, Play, clip overrides and its error reports.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/JsonReadContext.h"

using namespace platform;

namespace {

// A melee unit's controller: idles (looping, a footstep at half), attacks on a trigger and goes
// back when the attack is over, runs while "Run" is set and "Speed" is above 0.5, dies from any
// state when "Combo" is -1.
const char* kMelee = R"({
  "parameters": [
    {"name": "Attack", "type": "Trigger"},
    {"name": "Run", "type": "Bool"},
    {"name": "Speed", "type": "Float", "default": 1},
    {"name": "Combo", "type": "Int"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "curves": [{"path": "Body/ArmL", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [0.5, [40, 0, 0]], [1, [0, 0, 0]]]}],
     "events": [{"time": 0.5, "function": "FootStep"}]},
    {"name": "Attack", "length": 0.5,
     "curves": [{"path": "Body", "property": "localPosition.z", "keys": [[0, 0], [0.5, 1]]}],
     "events": [{"time": 0.6, "function": "DameMethod"}, {"time": 0, "function": "StartAttackEffect"}]},
    {"name": "Run", "length": 0.5, "loop": true}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [{"name": "Run", "clip": "Run"}, {"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"}, {"name": "Die"}],
    "transitions": [
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
      {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}, {"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]},
      {"from": "Any State", "to": "Die", "conditions": [{"parameter": "Combo", "mode": "Equals", "threshold": -1}], "canTransitionToSelf": false}
    ]
  }]
})";

// Builds one animated unit for each test: an engine, a controller read from kMelee, and a Unit,
// Body, ArmL chain whose names match the curve paths "Body" and "Body/ArmL". Handlers for the
// controller's three events write the number of the running frame into calls, so a test can state
// timing as exact frame numbers. Frames drives the engine and keeps that number. Errors empties
// the log as it reads, so one call takes the errors away from the next.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Messages left by an earlier test would otherwise count in the Errors check below.
        Log::Drain();
        controller = AnimatorController::FromText(kMelee, "test:melee");
        ASSERT_TRUE(controller);
        ASSERT_TRUE(Errors().empty());
        unit = engine.CreateGameObject("Unit");
        body = engine.CreateGameObject("Body", unit->transform())->transform();
        arm = engine.CreateGameObject("ArmL", body)->transform();
        animator = unit->AddComponent<Animator>();
        animator->controller = controller;
        // Copying the pointer into the lambda is enough, because name points to a string literal
        // that lives as long as the program.
        for (const char* name : {"FootStep", "DameMethod", "StartAttackEffect"})
            animator->RegisterEvent(name, [this, name] { calls[name].push_back(frame); });
    }
    void TearDown() override { Log::SetEcho(true); }

    // Runs n frames of dt seconds. At the default of 1/60 s the clips come out in whole frames: 60
    // for the 1 s idle, 30 for the 0.5 s attack.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            // Counted before the tick, so a handler called inside it records the frame being run,
            // and the first frame is 1.
            ++frame;
            engine.Tick(dt);
        }
    }
    // Takes everything out of the log and keeps the error texts. A second call returns only what
    // was logged in between, so a test with several checks must hold on to the result.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (auto& l : Log::Drain())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    // Counts lines, not occurrences: the comparison gives 0 or 1 per line, so a name repeated
    // within one message still counts once.
    static int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }

    Engine engine;
    std::shared_ptr<AnimatorController> controller;
    GameObject* unit = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    int frame = 0;
    // Event function name to the frames on which it was called. Looking a name up with [] adds an
    // empty list, so an event that did not fire compares as empty.
    std::map<std::string, std::vector<int>> calls;
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateWithDefaultParameters) {
    // No frame has run yet. Idle is second in the list of states, so this also shows that
    // defaultState decides and not the order of the file.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);
    ASSERT_EQ(animator->parameters().size(), 4u);
    EXPECT_EQ(animator->parameters()[0].name, "Attack");
    EXPECT_EQ(animator->parameters()[0].type, AnimatorController::ParameterType::Trigger);
    EXPECT_EQ(animator->parameters()[3].type, AnimatorController::ParameterType::Int);
}

// Follows Idle, Attack, Idle in frame numbers. Frame 2 takes the trigger and enters Attack at time
// 0; frames 3 to 32 advance it by 30/60 s, its whole length, and the last of them goes back. The
// transition's duration of 0.1 does not delay this: the new state is reported on the frame that
// takes the transition.
TEST_F(AnimatorFixture, TriggerFiresItsTransitionOnce) {
    Frames(1);
    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FALSE(animator->GetBool("Attack")) << "the transition used the trigger up";
    // The attack clip is 0.5 s: its exit time of 1 is reached on the 30th frame after entering.
    Frames(29);
    EXPECT_TRUE(animator->IsInState("Attack"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    Frames(120);
    EXPECT_TRUE(animator->IsInState("Idle")) << "no second attack";
    // Entered on frame 2: its start event fires on its first advance (frame 3), the 0.6 event
    // 0.3 s after entering.
    EXPECT_EQ(calls["StartAttackEffect"], std::vector<int>{3});
    // Event times are fractions of the clip's length: 0.6 of 0.5 s is 0.3 s, or 18 frames after
    // the entry on frame 2. The file lists this event before the one at 0, and each still fires at
    // its own time.
    EXPECT_EQ(calls["DameMethod"], std::vector<int>{2 + 18});
}

TEST_F(AnimatorFixture, UnusedTriggerWaitsUntilATransitionTakesIt) {
    animator->SetBool("Run", true);
    // Setting Run is enough, because Speed defaults to 1 and already passes the 0.5 threshold.
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Run"));
    animator->SetTrigger("Attack");
    Frames(10);
    EXPECT_TRUE(animator->IsInState("Run")) << "running has no attack transition";
    EXPECT_TRUE(animator->GetBool("Attack"));
    animator->SetBool("Run", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle")) << "one transition per frame";
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FALSE(animator->GetBool("Attack"));

    // A reset trigger is gone.
    Frames(40);
    ASSERT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("Run", true);
    Frames(1);
    animator->SetTrigger("Attack");
    // Set and reset between two frames. Of the five frames that follow, the first returns to Idle
    // and the others would enter Attack if the trigger were still waiting.
    animator->ResetTrigger("Attack");
    animator->SetBool("Run", false);
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorFixture, ConditionsOnBoolsFloatsAndInts) {
    struct Case {
        bool run;
        float speed;
        int combo;
        const char* expected;
    };
    const Case cases[] = {
        {true, 1, 0, "Run"},
        {true, 0.5f, 0, "Idle"},  // Greater is strict
        {false, 1, 0, "Idle"},
        {true, 1, -1, "Die"},     // Any State goes first
        {false, 0, -1, "Die"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Without the reset a case would begin in the state the last one reached. The second would
        // then stay in Run, which is left only when the Run parameter is false, and miss its
        // expected Idle.
        animator->ResetState();
        animator->SetBool("Run", c.run);
        animator->SetFloat("Speed", c.speed);
        animator->SetInteger("Combo", c.combo);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), c.expected);
    }
    // Die may not re-enter itself, so it stays put with its time running on.
    Frames(30);
    EXPECT_TRUE(animator->IsInState("Die"));
    // Die has no clip, and its normalised time runs as if it were 1 s long: 30/60 gives 0.5. Combo
    // is still -1, so the Any State condition holds on each of these frames; re-entering would
    // keep setting the time back to 0.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, EventFiresOncePerLoopOnTheFrameThatReachesIt) {
    Frames(180);
    // The footstep is due at 0.5, 1.5 and 2.5 s. Landing exactly on an event counts as reaching
    // it, and the frame after must not fire it again.
    EXPECT_EQ(calls["FootStep"], (std::vector<int>{30, 90, 150}));
}

TEST_F(AnimatorFixture, EventWithLongFrames) {
    // 0.3 s frames: 0.5 is passed on frame 2, 1.5 is landed on by frame 5, 2.5 passed on frame 9.
    Frames(10, 0.3f);
    EXPECT_EQ(calls["FootStep"], (std::vector<int>{2, 5, 9}));
}

TEST_F(AnimatorFixture, EventFiresForEveryLoopAFrameJumpsOver) {
    animator->speed = 10;  // three loops per 0.3 s frame
    Frames(1, 0.3f);
    // 0.3 s at speed 10 is 3 s of a 1 s clip, which crosses 0.5, 1.5 and 2.5 within one tick.
    EXPECT_EQ(calls["FootStep"].size(), 3u);
    Frames(1, 0.3f);
    EXPECT_EQ(calls["FootStep"].size(), 6u);
    // The whole part counts finished loops; the value is not wrapped back into 0 to 1.
    EXPECT_NEAR(animator->GetNormalizedTime(), 6.0f, 1e-4f);
}

TEST_F(AnimatorFixture, PlayAtANormalisedTime) {
    // Play acts at once, before a frame has run, so the state and time can be checked right after
    // it.
    animator->Play("Attack", -1, 0.5f);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f);
    Frames(1);
    // 1/60 s of a 0.5 s clip; the pose follows the time.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f + 1.0f / 30, 1e-4f);
    // Curve keys are in seconds, unlike event times. This curve climbs from 0 to 1 over 0.5 s, so
    // z equals the normalised time here.
    EXPECT_NEAR(body->localPosition().z, 0.5f + 1.0f / 30, 1e-4f);
    EXPECT_TRUE(calls["StartAttackEffect"].empty()) << "started past it";
    Frames(3);
    EXPECT_EQ(calls["DameMethod"], std::vector<int>{3}) << "0.6 is reached after 0.05 s";

    // Playing the state that is playing without a time keeps it going; with a time restarts it.
    float before = animator->GetNormalizedTime();
    animator->Play("Attack");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), before);
    animator->Play("Attack", 0, 0);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0);
    Frames(1);
    EXPECT_EQ(calls["StartAttackEffect"].size(), 1u) << "a state entered at 0 fires its events at 0";
    animator->Play("Idle");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0) << "another state starts from its beginning";
}

TEST_F(AnimatorFixture, PoseFollowsTheCurves) {
    // None of these values comes from a curve, so the checks below can tell a kept channel from a
    // written one.
    body->SetLocalPosition({3, 4, 9});
    Frames(15);  // Idle at 0.25 s: halfway to the 40-degree key
    EXPECT_NEAR(arm->localEulerAngles().x, 20, 1e-3f);
    animator->Play("Attack");
    Frames(15);
    // Only the z channel is keyed: x and y keep what they were.
    EXPECT_NEAR(body->localPosition().z, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(body->localPosition().x, 3);
    EXPECT_FLOAT_EQ(body->localPosition().y, 4);
    // A clip that does not loop holds its last pose while its time runs past the end.
    animator->Play("Attack", 0, 1.5f);
    // A tick of zero seconds still applies the pose. The normalised 1.5 is 0.75 s, past the last
    // key at 0.5 s, so z holds that key's 1.
    engine.Tick(0);
    EXPECT_NEAR(body->localPosition().z, 1, 1e-4f);
}

TEST_F(AnimatorFixture, OverriddenClipPlaysInPlaceOfTheOriginal) {
    JsonReadContext ctx("test:heavy");
    auto heavy = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "HeavyAttack", "length": 1,
        "curves": [{"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 0, 2]]]}],
        "events": [{"time": 0.5, "function": "Smash", "float": 2.5}]})"),
                                          ctx);
    ASSERT_TRUE(heavy);
    std::vector<float> smashes;
    // A handler that takes the event gets the "float" value of the clip file as floatParameter;
    // the fixture's handlers take no argument.
    animator->RegisterEvent("Smash", [&](const AnimationEvent& e) { smashes.push_back(e.floatParameter); });
    animator->OverrideClip("Attack", heavy);
    animator->SetTrigger("Attack");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Attack"));
    EXPECT_EQ(animator->GetCurrentClip()->name, "HeavyAttack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1);
    Frames(30);
    // 30 frames are 0.5 s of the 1 s replacement: z is halfway to 2, and the event at 0.5 has just
    // been reached.
    EXPECT_NEAR(body->localPosition().z, 1, 1e-3f);
    EXPECT_EQ(smashes, std::vector<float>{2.5f});
    // Exit time 1 now means 1 s, so the state ends 60 frames after entry instead of 30. With the
    // 30 frames above, this stops one short.
    Frames(29);
    EXPECT_TRUE(animator->IsInState("Attack")) << "the replacement's length sets the exit";
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(calls["DameMethod"].empty()) << "the original clip's events are gone";

    // A null clip takes the override away again.
    animator->OverrideClip("Attack", nullptr);
    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClip()->name, "Attack");
    // This also empties the log, so the count below sees only the misspelt name, which two calls
    // must report once.
    EXPECT_TRUE(Errors().empty());
    animator->OverrideClip("Atack", heavy);
    animator->OverrideClip("Atack", heavy);
    EXPECT_EQ(CountContaining(Errors(), "'Atack'"), 1);
}

TEST_F(AnimatorFixture, AnOverrideTakesEffectInTheStateAlreadyPlaying) {
    JsonReadContext ctx("test:lunge");
    auto lunge = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Lunge", "length": 0.5,
        "curves": [{"path": "Body", "property": "localPosition.z", "keys": [[0, 0], [0.5, -4]]}]})"),
                                          ctx);
    ASSERT_TRUE(lunge);
    animator->SetTrigger("Attack");
    Frames(15);
    ASSERT_TRUE(animator->IsInState("Attack"));
    EXPECT_GT(body->localPosition().z, 0);
    // Lunge drives the same channel the other way, so the sign of z alone tells which clip posed
    // the body, whatever the exact time.
    animator->OverrideClip("Attack", lunge);
    Frames(1);
    EXPECT_LT(body->localPosition().z, 0) << "the replacement poses from the next frame on";
    animator->ClearOverrides();
    Frames(1);
    EXPECT_GT(body->localPosition().z, 0) << "and the original again once it is cleared";
}

TEST_F(AnimatorFixture, AHandlerMaySwapTheControllerMidFrame) {
    // The footstep's handler gives the animator a new controller and plays on it at once: the old
    // one (nobody else holds it) must outlive the frame that was running it.
    auto fresh = AnimatorController::FromText(kMelee, "test:melee-again");
    ASSERT_TRUE(fresh);
    int swaps = 0;
    animator->RegisterEvent("FootStep", [&] {
        // Only the first footstep swaps; a later one would otherwise start the attack over.
        if (swaps++ > 0) return;
        animator->controller = fresh;
        animator->Play("Attack");
    });
    // Drops the fixture's share, so the assignment in the handler replaces the last one while the
    // old controller's frame is still running.
    controller.reset();
    Frames(31);  // the footstep at 0.5 s
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(animator->IsInState("Attack"));
    Frames(15);
    // The swap came on frame 30, so Attack has advanced about 16 frames by now: z is near 0.53,
    // within the tolerance, and the 30-frame attack is not over.
    EXPECT_NEAR(body->localPosition().z, 0.5f, 0.05f) << "the new controller poses";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AnimatorFixture, UnknownNamesAreReportedOnceAndChangeNothing) {
    JsonReadContext ctx("test:tail");
    auto wag = AnimationClip::FromJson(
        nlohmann::json::parse(R"({"name": "Wag", "curves": [{"path": "Body/Tail", "property": "localScale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]}],
                                  "events": [{"time": 0.1, "function": "Bark"}], "loop": true})"),
        ctx);
    // Put in place of Idle's clip, so that the missing part and the event without a handler come
    // up by themselves while the default state plays.
    animator->OverrideClip("Idle", wag);
    for (int i = 0; i < 3; ++i) {
        animator->Play("Jump");
        animator->SetTrigger("Jmp");
        animator->SetFloat("Run", 1);  // a bool used as a float
        animator->Play("Idle", 4);
        // 70 frames are more than one pass of the 1 s clip, so each round reaches the Bark event
        // again. One report per use would give several lines, not one.
        Frames(70);
    }
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Run"));
    auto errors = Errors();
    EXPECT_EQ(CountContaining(errors, "'Jump'"), 1);
    EXPECT_EQ(CountContaining(errors, "'Jmp'"), 1);
    EXPECT_EQ(CountContaining(errors, "'Run'"), 1);
    EXPECT_EQ(CountContaining(errors, "layer 4"), 1);
    EXPECT_EQ(CountContaining(errors, "'Body/Tail'"), 1);
    EXPECT_EQ(CountContaining(errors, "'Bark'"), 1);
    // The total also catches an error that none of the searches above would match.
    EXPECT_EQ(errors.size(), 6u);

    // An animator without a controller says so once and answers with empty values.
    Animator* bare = engine.CreateGameObject("Bare")->AddComponent<Animator>();
    bare->Play("Idle");
    bare->SetTrigger("Attack");
    Frames(3);
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    EXPECT_EQ(CountContaining(Errors(), "no animator controller"), 1);
}

TEST_F(AnimatorFixture, HandlersOfDestroyedOwnersAreDropped) {
    GameObject* weapon = engine.CreateGameObject("Weapon", unit->transform());
    struct Receiver : Component {};
    Receiver* r = weapon->AddComponent<Receiver>();
    int hits = 0;
    // The third argument ties the handler to a component, so the handler goes when that component
    // is destroyed with its object.
    animator->RegisterEvent("FootStep", [&hits] { ++hits; }, r);
    Frames(30);
    EXPECT_EQ(hits, 1);
    engine.Destroy(weapon);
    // Frames 31 to 90 contain the second footstep, so a handler that had been kept would raise
    // hits to 2.
    Frames(60);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(calls["FootStep"].size(), 2u) << "the other handler still runs";

    // A throwing handler is logged; the animation goes on.
    animator->RegisterEvent("FootStep", [] { throw std::runtime_error("boom"); });
    // Frames 91 to 150 contain one footstep, the third, so the exception must be logged exactly
    // once.
    Frames(60);
    EXPECT_EQ(calls["FootStep"].size(), 3u);
    EXPECT_EQ(CountContaining(Errors(), "boom"), 1);
}

TEST_F(AnimatorFixture, DeactivationResetsUnlessToldToKeepState) {
    animator->SetBool("Run", true);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Run"));
    // Switched off and on with no frame in between: the reset comes from the switch itself and not
    // from a tick.
    unit->SetActive(false);
    unit->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Run"));

    animator->keepStateOnDisable = true;
    animator->SetBool("Run", true);
    Frames(1);
    unit->SetActive(false);
    // Frames that pass while the unit is inactive must not lose the state or the parameter either.
    Frames(5);
    unit->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_TRUE(animator->GetBool("Run"));
}

}  // namespace
