// A faster game (several whole game frames per tick) and holds on game time (advert, pause).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace platform;

namespace {

// Frame-dependent on purpose: it moves by deltaTime in Update, counts fixed steps, checks a timed
// wait once a frame and turns back at a wall. Any change in how frames are cut shows in its state.
class Walker : public Component {
public:
    double x = 0;
    int direction = 1, fixedSteps = 0, waitsDone = 0, updates = 0;
    float lastUpdateDelta = 0, lastFixedDelta = 0, lastUnscaled = 0;
    std::vector<std::uint64_t> waitFrames;

    void Start() override { StartSequence(Beat()); }
    void Update() override {
        ++updates;
        lastUpdateDelta = Time::deltaTime();
        lastUnscaled = Time::unscaledDeltaTime();
        x += direction * 3.7 * Time::deltaTime();
        if (x > 1.3) direction = -1;
        if (x < -0.4) direction = 1;
    }
    void FixedUpdate() override {
        ++fixedSteps;
        lastFixedDelta = Time::deltaTime();
    }
    Sequence Beat() {
        while (true) {
            co_await Wait(0.37f);
            ++waitsDone;
            waitFrames.push_back(Time::frameCount());
        }
    }
};

class GameSpeed : public coretest::EngineTest {
protected:
    Walker* MakeWalker() { return engine.CreateGameObject("Walker")->AddComponent<Walker>(); }
};

struct SpeedCase {
    const char* name;
    int speed;
    float dt;
};

class GameSpeedCases : public GameSpeed, public ::testing::WithParamInterface<SpeedCase> {};

// Ticks at speed N reach the same game frame as N times as many ticks at speed 1, in the same
// state, with fixed steps of the usual size; the real time of a tick is shared among its frames.
TEST_P(GameSpeedCases, RunsTheSameGameInFewerTicks) {
    const SpeedCase& c = GetParam();
    Walker* normal = MakeWalker();
    const int frames = 240;
    Frames(frames, c.dt);
    struct Seen {
        double x;
        int direction, fixedSteps;
        std::vector<std::uint64_t> waitFrames;
    } const expected{normal->x, normal->direction, normal->fixedSteps, normal->waitFrames};
    const double expectedTime = engine.time().time;

    platform::Engine fast;
    Walker* quick = fast.CreateGameObject("Walker")->AddComponent<Walker>();
    fast.time().gameSpeed = c.speed;
    for (int i = 0; i < frames / c.speed; ++i) fast.Tick(c.dt);
    EXPECT_EQ(fast.time().frameCount, static_cast<std::uint64_t>(frames));
    EXPECT_EQ(quick->x, expected.x);
    EXPECT_EQ(quick->direction, expected.direction);
    EXPECT_EQ(quick->fixedSteps, expected.fixedSteps);
    EXPECT_EQ(quick->waitFrames, expected.waitFrames);
    EXPECT_EQ(quick->updates, frames);
    EXPECT_FLOAT_EQ(quick->lastFixedDelta, fast.time().fixedDeltaTime);
    EXPECT_FLOAT_EQ(quick->lastUpdateDelta, std::min(c.dt, fast.time().maximumDeltaTime));
    EXPECT_FLOAT_EQ(quick->lastUnscaled, c.dt / c.speed);
    EXPECT_DOUBLE_EQ(fast.time().time, expectedTime);
    EXPECT_NEAR(fast.time().unscaledTime, c.dt * frames / c.speed, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(GameSpeed, GameSpeedCases,
                         ::testing::Values(SpeedCase{"double_at_60fps", 2, 1.0f / 60}, SpeedCase{"double_at_30fps", 2, 1.0f / 30},
                                           SpeedCase{"triple_at_60fps", 3, 1.0f / 60},
                                           // Long frames are clamped per game frame, as at speed 1.
                                           SpeedCase{"double_long_frames", 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSpeed, TheSpeedStaysInRange) {
    Time::SetGameSpeed(0);
    EXPECT_EQ(Time::gameSpeed(), 1);
    Time::SetGameSpeed(-3);
    EXPECT_EQ(Time::gameSpeed(), 1);
    Time::SetGameSpeed(2);
    EXPECT_EQ(Time::gameSpeed(), 2);
    Time::SetGameSpeed(1000);
    EXPECT_EQ(Time::gameSpeed(), 8);
}

// Only the last game frame of a tick is the one shown.
class EndFrameProbe : public EngineModule {
public:
    const char* ModuleName() const override { return "probe"; }
    void EndFrame(Engine& e) override { seen.push_back(e.time().lastFrameOfTick); }
    std::vector<bool> seen;
};

TEST_F(GameSpeed, OnlyTheLastFrameOfATickIsMarkedForDrawing) {
    EndFrameProbe* probe = engine.AddModule(std::make_unique<EndFrameProbe>());
    Time::SetGameSpeed(2);
    engine.Tick(1.0f / 60);
    Time::SetGameSpeed(1);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, true}));
}

// Holds stack by name: game time runs again only when the last one goes, in whatever order, and
// the scale the game chose is kept throughout.
TEST_F(GameSpeed, HoldsStackInAnyOrder) {
    struct Order {
        std::vector<std::string> take, release;
    };
    const Order orders[] = {
        {{"advert", "pause"}, {"advert", "pause"}},
        {{"advert", "pause"}, {"pause", "advert"}},
        {{"pause", "advert"}, {"advert", "pause"}},
        {{"pause", "pause", "advert"}, {"pause", "advert"}},  // a second hold under one name is one hold
    };
    for (const Order& o : orders) {
        platform::Engine e;
        Walker* w = e.CreateGameObject("Walker")->AddComponent<Walker>();
        Time::SetTimeScale(0.5f);
        e.Tick(0.1f);
        for (const auto& who : o.take) Time::Hold(who);
        EXPECT_TRUE(Time::held());
        const double x = w->x;
        const double t = e.time().time;
        for (std::size_t i = 0; i < o.release.size(); ++i) {
            e.Tick(0.1f);
            EXPECT_EQ(e.time().time, t) << "still held by " << e.time().holds.size();
            EXPECT_EQ(w->x, x);
            EXPECT_EQ(Time::effectiveTimeScale(), 0.0f);
            Time::Release(o.release[i]);
        }
        EXPECT_FALSE(Time::held());
        EXPECT_EQ(Time::timeScale(), 0.5f);
        e.Tick(0.1f);
        EXPECT_NEAR(e.time().time - t, 0.05, 1e-6);
    }
}

TEST_F(GameSpeed, ReleasingWhatWasNotHeldChangesNothing) {
    Time::Hold("pause");
    Time::Release("advert");
    EXPECT_TRUE(Time::heldBy("pause"));
    EXPECT_FALSE(Time::heldBy("advert"));
    Time::Release("pause");
    EXPECT_FALSE(Time::held());
}

}  // namespace
