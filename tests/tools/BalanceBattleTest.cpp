// The balance run's headless battle on the shipped play scene, tables and templates: the same
// level, army and seed give the same result twice, and a hopeless army loses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "tools/balance/BattleSimulator.h"

namespace {

using stackfront::tools::balance::BattleResult;
using stackfront::tools::balance::BattleSimulator;

// Points the shared resource root at the shipped content for one test and puts the former root
// back afterwards. Root, cache and log are global, so a test that changed them without this
// fixture would affect the next ones.
class BalanceBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        // Drops anything loaded under the former root, so the battle reads its scene and tables
        // from the shipped folder.
        platform::Resources::ClearCache();
        platform::Log::SetEcho(false);
    }
    void TearDown() override {
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot_);
        platform::Log::Drain();
        platform::Log::SetEcho(true);
    }
    std::string previousRoot_;
};

TEST_F(BalanceBattleTest, ALevelFoughtTwiceWithTheSameArmyAndSeedEndsTheSameWay) {
    BattleSimulator sim;
    // The position in the list is the board node and an empty string is a free node: Dretch and
    // Rapter stand in front, Machine at node 12. The list may be shorter than the board.
    const std::vector<std::string> army = {"", "Dretch", "Rapter", "", "", "", "", "", "", "", "", "", "Machine"};
    for (int level : {2, 9}) {
        SCOPED_TRACE(level);
        const BattleResult a = sim.Fight(level, army, 5);
        // The second fight uses the same simulator, so state left behind by the first one would
        // show up as a difference.
        const BattleResult b = sim.Fight(level, army, 5);
        EXPECT_NE(a.outcome, BattleResult::Outcome::Capped) << "the battle never ended";
        EXPECT_GT(a.frames, 0);
        EXPECT_EQ(a.outcome, b.outcome);
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_EQ(a.playerHealth, b.playerHealth);
        EXPECT_EQ(a.errors, 0);
    }
}

TEST_F(BalanceBattleTest, ALoneRiflemanLosesALateLevelAndABattleAtTheCapIsNotAWin) {
    BattleSimulator sim;
    const BattleResult lost = sim.Fight(150, {"RifleMan"}, 1);
    EXPECT_EQ(lost.outcome, BattleResult::Outcome::Lost);
    EXPECT_EQ(lost.playerHealth, 0);
    EXPECT_FLOAT_EQ(lost.seconds, static_cast<float>(lost.frames) * sim.frameTime);

    sim.capSeconds = 0.5f;  // far too short for any battle
    const BattleResult capped = sim.Fight(2, {"", "Dretch", "Rapter"}, 1);
    EXPECT_EQ(capped.outcome, BattleResult::Outcome::Capped);
    EXPECT_FALSE(capped.won());
    // 25 frames in 0.5 seconds means a frame time of 0.02 seconds.
    EXPECT_EQ(capped.frames, 25);
}

}  // namespace
