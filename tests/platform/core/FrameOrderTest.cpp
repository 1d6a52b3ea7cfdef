// The order of one frame of Engine::Tick, and how fixed steps follow scaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineModule.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace platform;
using coretest::Note;
using coretest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Notes each engine hook it receives, so the trace shows where module work falls between the
// component steps.
class TraceModule : public EngineModule {
public:
    const char* ModuleName() const override { return "trace"; }
    void BeginFrame(Engine&) override { Note("BeginFrame"); }
    void Input(Engine&) override { Note("Input"); }
    void AfterUpdate(Engine&) override { Note("AfterUpdate"); }
    void FixedStep(Engine&) override {
        Note("FixedStep");
        ++fixedSteps;
    }
    void Tweens(Engine&) override { Note("Tweens"); }
    void AfterTweens(Engine&) override { Note("AfterTweens"); }
    void EndFrame(Engine&) override { Note("EndFrame"); }
    int fixedSteps = 0;
};

// Waits before its first note, so starting it leaves no trace in that frame. The loop has no end
// of its own and notes once per resumption.
Sequence EveryFrame() {
    while (true) {
        co_await NextFrame();
        Note("Sequence");
    }
}

class OrderProbe : public Component {
public:
    Ref<GameObject> victim;
    // Starts at -1, which no tested frame yields, so a step that did not run cannot pass for a
    // delta of 0.
    float updateDelta = -1, fixedDelta = -1;
    int fixedCount = 0;

    void Start() override {
        Note("Start");
        StartSequence(EveryFrame());
    }
    void Update() override {
        Note("Update");
        updateDelta = Time::deltaTime();
        // The handle turns empty once the victim is gone, so later frames skip this call.
        if (victim) Destroy(victim.get());
    }
    void FixedUpdate() override {
        Note("FixedUpdate");
        fixedDelta = Time::deltaTime();
        ++fixedCount;
    }
    void LateUpdate() override { Note("LateUpdate"); }
};

class DestroyProbe : public Component {
public:
    void OnDestroy() override { Note("Destroyed"); }
};

class FrameOrder : public coretest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
        // The engine takes ownership of the module; the fixture keeps a plain pointer to read its
        // counter.
        module = engine.AddModule(std::make_unique<TraceModule>());
        probe = engine.CreateGameObject("Probe")->AddComponent<OrderProbe>();
    }
    TraceModule* module = nullptr;
    OrderProbe* probe = nullptr;
};

TEST_F(FrameOrder, OneFrameRunsItsStepsInOrder) {
    GameObject* victim = engine.CreateGameObject("Victim");
    victim->AddComponent<DestroyProbe>();
    probe->victim = victim;

    // 0.02 s is exactly one fixed step, so FixedUpdate and FixedStep each appear once.
    engine.Tick(0.02f);
    // The sequence started in Start waits for the next frame.
    EXPECT_EQ(Trace(), (Lines{"BeginFrame", "Input", "Start", "Update", "AfterUpdate", "FixedUpdate", "FixedStep", "Tweens",
                              "AfterTweens", "LateUpdate", "Destroyed", "EndFrame"}));
    Trace().clear();

    engine.Tick(0.02f);
    EXPECT_EQ(Trace(), (Lines{"BeginFrame", "Input", "Update", "AfterUpdate", "FixedUpdate", "FixedStep", "Sequence", "Tweens",
                              "AfterTweens", "LateUpdate", "EndFrame"}));
}

TEST_F(FrameOrder, SeveralFixedStepsComeTogetherAfterUpdate) {
    engine.Tick(0.02f);
    Trace().clear();
    engine.Tick(0.05f);  // 0.05 s: two steps, 0.01 s carried over
    EXPECT_EQ(Trace(), (Lines{"BeginFrame", "Input", "Update", "AfterUpdate", "FixedUpdate", "FixedStep", "FixedUpdate",
                              "FixedStep", "Sequence", "Tweens", "AfterTweens", "LateUpdate", "EndFrame"}));
}

TEST_F(FrameOrder, DeltaTimeIsTheFixedStepInsideFixedUpdate) {
    // At half speed 0.1 s becomes 0.05 s of game time. FixedUpdate sees 0.02 s instead, and after
    // the tick the scaled frame delta must be back in place.
    Time::SetTimeScale(0.5f);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(probe->updateDelta, 0.05f);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

// frames holds unscaled tick lengths; stepsPerFrame holds the fixed steps expected in each, so
// both lists need the same length.
struct FixedCase {
    const char* name;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
};

class FixedSteps : public FrameOrder, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const FixedCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (float dt : c.frames) {
        // Both counters run on through the whole case, so the steps of one frame are the
        // difference across its tick.
        int before = probe->fixedCount, moduleBefore = module->fixedSteps;
        engine.Tick(dt);
        steps.push_back(probe->fixedCount - before);
        EXPECT_EQ(module->fixedSteps - moduleBefore, steps.back()) << "physics runs once per FixedUpdate round";
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
}

// Time short of a full 0.02 s step is carried over. At 1/60 s the first frame holds 0.0167 s and
// runs none; the second reaches 0.0333 s, runs one and carries 0.0133 s. Two frames of 0.05 s give
// 2 steps, then 3 from 0.06 s. The clamp comes before scaling: a 1 s frame counts as 0.333 s, or
// 16 steps; at double speed that is 0.667 s, or 33 steps, and the 0.0067 s left joins the next
// 0.04 s for 2 more.
INSTANTIATE_TEST_SUITE_P(
    FrameOrder, FixedSteps,
    ::testing::Values(FixedCase{"OnePerStepLongFrame", 1, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
                      FixedCase{"ShortFramesAccumulate", 1, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
                      FixedCase{"SixtyFramesASecond", 1, {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f}, {0, 1, 1, 1, 1, 1}},
                      FixedCase{"LongFramesRunSeveral", 1, {0.05f, 0.05f}, {2, 3}},
                      FixedCase{"PausedRunsNone", 0, {0.05f, 0.05f, 0.5f}, {0, 0, 0}},
                      FixedCase{"DoubleSpeedRunsTwice", 2, {0.02f, 0.01f}, {2, 1}},
                      FixedCase{"HugeFrameIsClampedToAThirdOfASecond", 1, {1.0f}, {16}},
                      FixedCase{"HugeFrameAtDoubleSpeed", 2, {1.0f, 0.02f}, {33, 2}}),
    [](const ::testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

}  // namespace
