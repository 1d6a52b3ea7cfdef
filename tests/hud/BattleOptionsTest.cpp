// The battle's options on the real play scene: x2 is the same battle sooner (outcome, every unit's
// health, the fixed step it ends on), a pause freezes the battle and resumes it exactly where it
// stood, the speed goes back to x1 whatever ends the battle, the choice survives a restart, and
// focus loss and the back key pause only a running battle.
#include "hud/BattleOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SaveManager.h"
#include "hud/BackKey.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "services/SceneDirectory.h"
#include "skills/SkillManager.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using Stackfront::BattleOptions;
using Stackfront::UnitBase;
using Stackfront::UnitManager;
using Phase = UnitManager::BattlePhase;

// Everything a battle leaves behind that must not depend on how fast it ran.
struct Snapshot {
    // The four vectors run in parallel: entry i of each belongs to the same unit, because Take
    // pushes to all of them together.
    std::vector<std::int32_t> heal;
    std::vector<float> x, z, snow;
    // Vector equality compares lengths first and then elements, so a missing or extra unit fails
    // as surely as a changed value. The floats are compared exactly, with no tolerance.
    bool operator==(const Snapshot&) const = default;
};

// Records the player's side first, then the enemy's, in board order. Empty places are skipped and
// not marked, so units are matched by order and not by slot number.
Snapshot Take(const UnitManager& board) {
    Snapshot s;
    for (const auto* side : {&board.playerInFloor, &board.enemyInFloor})
        for (const auto& ref : *side) {
            const UnitBase* u = ref.get();
            if (!u) continue;
            s.heal.push_back(u->currenHeal);
            s.x.push_back(u->transform()->position().x);
            s.z.push_back(u->transform()->position().z);
            s.snow.push_back(u->remainSnowBoulderTime);
        }
    return s;
}

// Watches the battle from inside the frame loop, so it sees every game frame even when one engine
// tick runs two of them.
class BattleProbe : public platform::Component {
public:
    // Must be set before the first frame, since Update dereferences it without a check; AddProbe
    // does so right after adding the component.
    UnitManager* board = nullptr;
    int fixedSteps = 0;
    // Both flags latch: running once a battle has been seen, decided once its end is recorded.
    // Neither goes back, so one probe serves one battle.
    bool running = false, decided = false;
    Phase outcome = Phase::Running;
    std::uint64_t outcomeFrame = 0;
    double outcomeTime = 0;
    Snapshot atOutcome;

    void FixedUpdate() override {
        // Counting starts after Update has first seen the Running phase and stops once the outcome
        // is recorded, so set-up time and the aftermath stay out of the total.
        if (!decided && running && board->battlePhase == Phase::Running) ++fixedSteps;
    }
    void Update() override {
        if (board->battlePhase == Phase::Running) running = true;
        // The set-up phase also differs from Running. Without the test of running, the first frame
        // before the battle would be recorded as its outcome.
        if (decided || !running || board->battlePhase == Phase::Running) return;
        decided = true;
        outcome = board->battlePhase;
        outcomeFrame = platform::Time::frameCount();
        outcomeTime = platform::Time::timeAsDouble();
        // The units are copied in the deciding frame itself. Reading them after the tick would be
        // too late at x2, where a second game frame may already have moved them.
        atOutcome = Take(*board);
    }
};

// Holds plain values and no pointers into the engine, so it can still be compared after the Game
// that produced it is gone.
struct Result {
    // Running here means that the probe never saw an end, for example because the tick limit was
    // reached; the tests assert against it before comparing anything else.
    Phase outcome = Phase::Running;
    int fixedSteps = 0, ticks = 0;
    std::uint64_t outcomeFrame = 0;
    double outcomeTime = 0;
    Snapshot units;

    // The braces fill Result in declaration order. fixedSteps and ticks are both int, so swapping
    // them would still compile and give wrong comparisons.
    static Result Of(const BattleProbe& probe, int ticks) {
        return {probe.outcome, probe.fixedSteps, ticks, probe.outcomeFrame, probe.outcomeTime, probe.atOutcome};
    }
};

// One launch of the game: its own engine and store, so two runs start from the same clock and
// frame count and can be compared step for step.
class Game {
public:
    nlohmann::json Exec(const std::string& line) { return hudtest::ExecOk(*session, line); }
    void Boot(std::int32_t level, std::int32_t coins, const std::vector<std::string>& prefs) {
        hudtest::PrepareStore(*session, level, coins, prefs);
        Restart();
    }
    // The app closed and opened again on the same store.
    void Restart() {
        // hud and board are replaced on each boot. Buttons, labels or probes fetched before a
        // restart belong to the old scene and have to be looked up again.
        hudtest::BootPlay(*session, hud, board);
        // A fatal assertion in a helper leaves only that helper, so the failure is checked here
        // before Options() dereferences hud.
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_NE(Options(), nullptr);
    }
    BattleOptions* Options() { return hud->GetComponent<BattleOptions>(); }
    BattleProbe* AddProbe() {
        auto* probe = session->engine().CreateGameObject("BattleProbe")->AddComponent<BattleProbe>();
        probe->board = board;
        return probe;
    }
    // Gives null both when no child has the name and when the child has no Button, so callers can
    // fail an expectation instead of crashing.
    platform::Button* ButtonNamed(const char* name) {
        platform::GameObject* g = Stackfront::StaticFuction::FindChild(hud->transform(), name);
        return g ? g->GetComponent<platform::Button>() : nullptr;
    }
    bool Shown(const char* name) {
        // activeInHierarchy also takes the parents into account: a button that is itself active
        // under a hidden parent counts as not shown, and so does a missing one.
        platform::Button* b = ButtonNamed(name);
        return b && b->gameObject()->activeInHierarchy();
    }
    // Runs ticks until the probe saw the outcome (at most `limit`); the ticks run.
    int RunToOutcome(BattleProbe* probe, int limit = 12000) {
        int ticks = 0;
        // Runs one engine tick at a time so the count is exact. Reaching the limit is not reported
        // here: the probe just stays undecided.
        while (!probe->decided && ticks < limit) {
            session->Frames(1);
            ++ticks;
        }
        return ticks;
    }
    void Back() {
        platform::Input::InjectKey(platform::KeyCode::Escape, true);
        platform::Input::InjectKey(platform::KeyCode::Escape, false);
        Exec("frames 3");
    }

    // Owns the engine behind hud and board, which are plain borrowed pointers and must not be used
    // once the session is gone.
    std::unique_ptr<stackfront::sim::SimSession> session =
        std::make_unique<stackfront::sim::SimSession>(stackfront::sim::SimOptions{});
    Stackfront::UIManager* hud = nullptr;
    UnitManager* board = nullptr;
};

std::vector<std::string> Formation(const std::vector<std::string>& codes, std::int32_t speed) {
    std::vector<std::string> prefs = {"SetUpFirstTime int 1", "bagSlotUnlock0 int 1", "settingBattleSpeed int " + std::to_string(speed)};
    // All 15 slots are written, so nothing in the store decides a slot the caller left out. With
    // four codes, slots 0 to 3 get them and 4 to 14 get no code; codes past the fifteenth are
    // ignored.
    for (std::size_t i = 0; i < 15; ++i)
        prefs.push_back("unitInFloorStatus" + std::to_string(i) + " string " + (i < codes.size() ? codes[i] : ""));
    return prefs;
}

Result Fight(std::int32_t level, std::int32_t seed, std::int32_t speed, const std::vector<std::string>& codes) {
    Game g;
    g.Boot(level, 0, Formation(codes, speed));
    // Seeded after the boot, so random numbers drawn while the scene loads cannot shift the
    // battle. The probe is added before the start so that it sees the battle from its beginning.
    g.Exec("seed " + std::to_string(seed));
    BattleProbe* probe = g.AddProbe();
    g.Exec("frames 1");
    g.Exec("battle start");
    const int ticks = g.RunToOutcome(probe);
    return Result::Of(*probe, ticks);
}

class BattleOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        // Drops log lines left by earlier tests, so they are not taken for errors of this one.
        platform::Log::Drain();
    }
    void TearDown() override { platform::Log::SetEcho(true); }
};

// The name is also used as the suffix of the generated test's name, so it must be unique and hold
// only letters, digits and underscores.
struct SpeedCase {
    const char* name;
    std::int32_t level, seed;
    std::vector<std::string> army;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// SpeedCase.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SpeedEquivalence : public BattleOptionsTest, public ::testing::WithParamInterface<SpeedCase> {};

// Both runs use the same level, seed and army, and differ only in the stored speed. The tick bound
// leaves two ticks for rounding: a battle of 1000 ticks at x1 may take at most 502 at x2.
TEST_P(SpeedEquivalence, DoubleSpeedIsTheSameBattleInHalfTheFrames) {
    const SpeedCase& c = GetParam();
    const Result normal = Fight(c.level, c.seed, 1, c.army);
    ASSERT_NE(normal.outcome, Phase::Running) << "the battle never ended";
    const Result fast = Fight(c.level, c.seed, 2, c.army);
    ASSERT_NE(fast.outcome, Phase::Running);
    EXPECT_EQ(fast.outcome, normal.outcome);
    // Health is compared on its own first because a failing vector prints its values, while
    // Snapshot has no printer.
    EXPECT_EQ(fast.units.heal, normal.units.heal);
    EXPECT_EQ(fast.units, normal.units);
    EXPECT_EQ(fast.fixedSteps, normal.fixedSteps);
    // The frame count matches although the ticks are halved, because a tick at x2 runs two game
    // frames and both are counted.
    EXPECT_EQ(fast.outcomeFrame, normal.outcomeFrame);
    EXPECT_DOUBLE_EQ(fast.outcomeTime, normal.outcomeTime);
    // And it did run faster: about half the real frames.
    EXPECT_LE(fast.ticks, normal.ticks / 2 + 2);
    // Guards against a battle that ends almost at once, for which the equalities above would prove
    // little.
    EXPECT_GT(normal.fixedSteps, 100);
    EXPECT_TRUE(hudtest::Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BattleOptions, SpeedEquivalence,
    ::testing::Values(SpeedCase{"level3_seed1", 3, 1, {"Dretch", "Dretch", "RifleMan", "RifleMan"}},
                      SpeedCase{"level3_seed9", 3, 9, {"Dretch", "Rapter", "RifleMan", "RifleMan"}},
                      SpeedCase{"level12_seed4", 12, 4, {"Rapter", "Rapter", "FlameThrower", "RifleMan", "Dretch"}},
                      SpeedCase{"level30_seed7", 30, 7, {"XenomorphRex", "MechanicalDino", "Rapter", "FlameThrower"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A paused battle stands still with a skill's meteors falling, a snow boulder's freeze running and
// projectiles in flight; resumed, it ends exactly as the battle that was never paused.
TEST_F(BattleOptionsTest, APauseLeavesTheBattleExactlyWhereItWas) {
    // Must equal the frames run inside the pause block below, 120 and then 5. Changing either
    // number there means changing this one.
    constexpr int kPausedFrames = 125;
    // Plays the whole battle from a fresh Game. The two calls differ only in the pause block, so
    // the steps outside it must stay common to both.
    auto play = [](bool pause) {
        Game g;
        auto prefs = Formation({"MechanicalDino", "", "MechanicalDino", "", "XenomorphRex"}, 1);
        for (const char* extra : {"FireStrikeLevel int 2", "SnowBoulderLevel int 1", "startSkillSelect int 6", "lastSkillSelect int 0"})
            prefs.push_back(extra);
        g.Boot(50, 2500000, prefs);
        g.Exec("seed 3");
        BattleProbe* probe = g.AddProbe();
        g.Exec("frames 1");
        EXPECT_TRUE(g.ButtonNamed("StartBattleButton")->Click());  // the real start: the skill bar shows
        // The frame counts set up the moment of the pause: it falls 25 frames after the snow
        // boulder click and 10 after the meteor click. The checks in the pause block confirm that
        // both effects are still running then.
        g.Exec("frames 150");
        platform::Button* snow = g.ButtonNamed("SnowBoulderButton");
        platform::Button* meteor = g.ButtonNamed("MeteorButton");
        EXPECT_TRUE(snow && snow->Click());
        g.Exec("frames 15");
        EXPECT_TRUE(meteor && meteor->Click());
        g.Exec("frames 10");
        if (pause) {
            const Snapshot before = Take(*g.board);
            const std::int32_t coins = Stackfront::SaveManager::GetCoin();
            bool frozen = false;
            // One unit with freeze time left is enough. Without it, the unchanged snapshot would
            // say nothing about the freeze timer.
            for (float s : before.snow) frozen |= s > 0;
            EXPECT_TRUE(frozen) << "the freeze runs on some enemy";
            platform::Transform* bullets = g.session->engine().Find("//TotalBulletHolder")->transform();
            std::vector<platform::Vector3> flying;
            // Inactive children of the holder are skipped, as they are not in flight. The same
            // filter is used after the wait, so the two lists can be compared entry by entry.
            for (int i = 0; i < bullets->childCount(); ++i)
                if (bullets->GetChild(i)->gameObject()->activeSelf()) flying.push_back(bullets->GetChild(i)->position());
            EXPECT_FALSE(flying.empty()) << "projectiles are in flight";
            platform::Image* fill =
                Stackfront::StaticFuction::FindChild(meteor->transform(), "CountdownFill")->GetComponent<platform::Image>();
            const float countdown = fill->fillAmount;
            // A countdown already at zero would stay equal whether or not the pause worked.
            EXPECT_GT(countdown, 0);

            EXPECT_TRUE(g.ButtonNamed("PauseButton")->Click());
            EXPECT_TRUE(g.Options()->IsPaused());
            EXPECT_TRUE(g.Options()->pausePanel->activeSelf());
            g.Exec("frames 120");
            EXPECT_EQ(Take(*g.board), before);
            EXPECT_EQ(fill->fillAmount, countdown);
            std::vector<platform::Vector3> still;
            for (int i = 0; i < bullets->childCount(); ++i)
                if (bullets->GetChild(i)->gameObject()->activeSelf()) still.push_back(bullets->GetChild(i)->position());
            EXPECT_EQ(still, flying);
            // A tap that got past the panel's backdrop casts nothing.
            g.Options()->pausePanel->SetActive(false);
            // The click itself is still accepted and returns true. That nothing was cast shows in
            // the unchanged coins and, five frames later, in the unchanged units.
            EXPECT_TRUE(g.ButtonNamed("SnowBoulderButton")->Click());
            g.Options()->pausePanel->SetActive(true);
            EXPECT_EQ(Stackfront::SaveManager::GetCoin(), coins);
            g.Exec("frames 5");
            EXPECT_EQ(Take(*g.board), before);
            EXPECT_TRUE(g.ButtonNamed("ResumeButton")->Click());
            EXPECT_FALSE(g.Options()->IsPaused());
            EXPECT_FALSE(g.Options()->pausePanel->activeSelf());
        }
        const int ticks = g.RunToOutcome(probe);
        EXPECT_TRUE(hudtest::Errors().empty());
        return Result::Of(*probe, ticks);
    };
    const Result plain = play(false);
    ASSERT_NE(plain.outcome, Phase::Running);
    const Result paused = play(true);
    EXPECT_EQ(paused.outcome, plain.outcome);
    EXPECT_EQ(paused.units.heal, plain.units.heal);
    EXPECT_EQ(paused.units, plain.units);
    EXPECT_EQ(paused.fixedSteps, plain.fixedSteps);
    EXPECT_DOUBLE_EQ(paused.outcomeTime, plain.outcomeTime);
    // Game time and fixed steps stand still during the pause, but the frame count goes on. A
    // battle decided in frame 900 unpaused is therefore decided in frame 1025 here.
    EXPECT_EQ(paused.outcomeFrame, plain.outcomeFrame + kPausedFrames) << "the paused frames, and nothing else";
}

// x2 while the battle runs, x1 again the moment it is over, whatever ends it.
TEST_F(BattleOptionsTest, TheSpeedReturnsToNormalOnEveryEnd) {
    struct EndCase {
        const char* name;
        std::int32_t level;
        std::vector<std::string> army;
        const char* end;  // runner line that ends the battle, or "" to fight it out
        // Setup marks the restart row, where no outcome is reached and the probe is not consulted.
        Phase outcome;
    };
    const EndCase cases[] = {
        {"won", 0, {"XenomorphRex", "XenomorphRex", "MechanicalDino"}, "", Phase::Won},
        {"lost", 40, {"Dretch"}, "", Phase::Lost},
        {"raid boss beaten", 22, {"XenomorphRex", "MechanicalDino"}, "boss hit 100000000", Phase::Won},
        {"restart mid-battle", 22, {"XenomorphRex"}, "boot play", Phase::Setup},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // rfind with position 0 is a prefix test: "boss hit 100000000" matches, while "boot play"
        // does not.
        const bool raid = std::string(c.end).rfind("boss", 0) == 0;
        if (raid) g.Exec("clock 2027-01-02T10:30:00");
        g.Boot(c.level, 0, Formation(c.army, 2));
        if (raid) {
            ASSERT_TRUE(g.ButtonNamed("RaidBossButton") && g.ButtonNamed("RaidBossButton")->Click());
            g.Exec("wait 2");
            ASSERT_TRUE(g.board->IsBossFightOn());
        }
        // Added after the raid scene has settled and before the battle starts, so the probe
        // catches the change to Running.
        BattleProbe* probe = g.AddProbe();
        // The stored choice is already x2 here, so this shows that the choice alone does not speed
        // up the set-up screen.
        EXPECT_EQ(platform::Time::gameSpeed(), 1) << "the set-up screen runs at x1";
        g.Exec("battle start");
        g.Exec("frames 2");
        EXPECT_EQ(platform::Time::gameSpeed(), 2);
        EXPECT_TRUE(g.Shown("BattleSpeedButton"));
        EXPECT_TRUE(g.Shown("PauseButton"));
        // A restart goes through Restart() and not Exec, so that hud and board are fetched anew.
        // The probe belongs to the old scene from then on and must not be read.
        if (std::string(c.end) == "boot play") {
            g.Restart();
        } else if (*c.end) {
            g.Exec(c.end);
        } else {
            g.RunToOutcome(probe);
        }
        // Gives the probe an Update in which to see an end forced by a runner line, and the speed
        // a frame to go back.
        g.Exec("frames 1");
        if (c.outcome != Phase::Setup) {
            ASSERT_TRUE(probe->decided);
            EXPECT_EQ(probe->outcome, c.outcome);
        }
        EXPECT_EQ(platform::Time::gameSpeed(), 1);
        g.Exec("wait 5");  // the result panel
        EXPECT_EQ(platform::Time::gameSpeed(), 1);
        EXPECT_FALSE(g.Shown("BattleSpeedButton"));
        EXPECT_FALSE(g.Shown("PauseButton"));
        EXPECT_EQ(Stackfront::SettingManager::battleSpeed, 2) << "the choice itself stays";
    }
}

// Leaving the play scene (the app closing, a restart) leaves no pause and no speed behind.
TEST_F(BattleOptionsTest, ARestartWhilePausedRunsTheNewSceneNormally) {
    Game g;
    g.Boot(22, 0, Formation({"XenomorphRex"}, 2));
    g.Exec("battle start");
    g.Exec("frames 2");
    // The battle is left paused on purpose: the restart has to release the hold itself, as Resume
    // is never pressed.
    ASSERT_TRUE(g.Options()->Pause());
    g.Restart();
    EXPECT_FALSE(platform::Time::held());
    EXPECT_EQ(platform::Time::gameSpeed(), 1);
    EXPECT_FALSE(g.Options()->pausePanel->activeSelf());
    // Checks that the clock really advances, beyond the flags reading as released.
    const double t = g.session->engine().time().time;
    g.Exec("frames 10");
    EXPECT_GT(g.session->engine().time().time, t);
}

TEST_F(BattleOptionsTest, TheChoiceIsStoredAndSurvivesARestart) {
    Game g;
    g.Boot(22, 0, Formation({"XenomorphRex"}, 1));
    // Looked up while the button is still hidden. Both pointers are good only until the restart
    // below, after which the button and label are found again by name.
    platform::Button* speed = g.ButtonNamed("BattleSpeedButton");
    platform::Text* label = Stackfront::StaticFuction::FindChild(speed->transform(), "Label")->GetComponent<platform::Text>();
    EXPECT_FALSE(g.Shown("BattleSpeedButton")) << "no speed toggle on the set-up screen";
    g.Exec("battle start");
    g.Exec("frames 2");
    ASSERT_TRUE(g.Shown("BattleSpeedButton"));
    EXPECT_EQ(label->text, "x1");
    ASSERT_TRUE(speed->Click());
    EXPECT_EQ(label->text, "x2");
    EXPECT_EQ(Stackfront::SaveManager::GetBattleSpeedSetting(), 2);
    // The label and the stored setting change with the click itself; the game speed is read after
    // one more frame.
    g.Exec("frames 1");
    EXPECT_EQ(platform::Time::gameSpeed(), 2);

    g.Restart();
    EXPECT_EQ(Stackfront::SettingManager::battleSpeed, 2);
    EXPECT_EQ(platform::Time::gameSpeed(), 1);
    g.Exec("battle start");
    g.Exec("frames 2");
    EXPECT_EQ(platform::Time::gameSpeed(), 2);
    EXPECT_EQ(Stackfront::StaticFuction::FindChild(g.ButtonNamed("BattleSpeedButton")->transform(), "Label")
                  ->GetComponent<platform::Text>()
                  ->text,
              "x2");
    ASSERT_TRUE(g.ButtonNamed("BattleSpeedButton")->Click());
    EXPECT_EQ(Stackfront::SaveManager::GetBattleSpeedSetting(), 1);
    g.Exec("frames 1");
    EXPECT_EQ(platform::Time::gameSpeed(), 1);
}

TEST_F(BattleOptionsTest, LosingFocusPausesOnlyARunningBattle) {
    Game g;
    g.Boot(22, 0, Formation({"XenomorphRex"}, 1));
    g.Exec("focus off");
    g.Exec("focus on");
    EXPECT_FALSE(g.Options()->IsPaused()) << "the set-up screen is not paused";
    // Asks for the pause's own hold by name, so a hold taken for another reason would not count.
    EXPECT_FALSE(platform::Time::heldBy(BattleOptions::kPauseHold));

    g.Exec("battle start");
    g.Exec("frames 2");
    g.Exec("focus off");
    EXPECT_TRUE(g.Options()->IsPaused());
    g.Exec("focus on");
    // Leaves time for a wrong automatic resume to show itself after the focus comes back.
    g.Exec("frames 30");
    EXPECT_TRUE(g.Options()->IsPaused()) << "back in the app, the battle waits for the player";
    EXPECT_TRUE(g.Options()->pausePanel->activeInHierarchy());
    ASSERT_TRUE(g.ButtonNamed("ResumeButton")->Click());
    EXPECT_FALSE(g.Options()->IsPaused());
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(BattleOptionsTest, TheBackKeyPausesAndResumesAndClosesTheSettingsFirst) {
    Game g;
    g.Boot(22, 0, Formation({"XenomorphRex"}, 1));
    g.Back();
    EXPECT_FALSE(g.Options()->IsPaused()) << "nothing to pause on the set-up screen";

    g.Exec("battle start");
    g.Exec("frames 2");
    g.Back();
    EXPECT_TRUE(g.Options()->IsPaused());
    g.Back();
    EXPECT_FALSE(g.Options()->IsPaused());

    g.Back();
    ASSERT_TRUE(g.Options()->IsPaused());
    // Opens the settings over the pause panel, giving two layers. The next back key must take off
    // just the upper one, and the one after it resumes the battle.
    ASSERT_TRUE(g.ButtonNamed("PauseSettingsButton")->Click());
    g.Exec("frames 2");
    ASSERT_NE(hudtest::FindLive(g.hud, "SettingPanel"), nullptr);
    EXPECT_EQ(Stackfront::BackKey::TopPopUp(g.session->engine())->name, "SettingPanel");
    g.Back();
    EXPECT_EQ(hudtest::FindLive(g.hud, "SettingPanel"), nullptr);
    EXPECT_TRUE(g.Options()->IsPaused()) << "closing the settings goes back to the pause panel";
    g.Back();
    EXPECT_FALSE(g.Options()->IsPaused());
    EXPECT_TRUE(hudtest::Errors().empty());
}

}  // namespace
