// The play scene driven through the scenario runner as a player would: real pointer drags between
// nodes and bag slots, taps on the shop, auto-merge and bag buttons. After every step the board's
// promises hold: the formation on screen is the saved one, the bag shown is the bag saved, units
// are neither lost nor duplicated (merges keep the weight of board plus bag, a purchase adds one
// lowest unit), coins never go negative and fall only by a price paid.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Log.h"

using nlohmann::json;
using stackfront::sim::SimOptions;
using stackfront::sim::SimSession;

namespace {

json Exec(SimSession& s, const std::string& line) {
    auto answer = s.Execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    return answer.value_or(json());
}

// A unit of line index i counts 2^i: merging two into one keeps the total.
long Weight(const json& codes) {
    long w = 0;
    for (const auto& c : codes) {
        const std::int32_t index = Stackfront::UnitCatalogue::GetLineIndex(c.get<std::string>());
        if (index >= 0) w += 1L << index;
    }
    return w;
}

std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& l : platform::Log::Drain())
        if (l.level == platform::LogLevel::Error) out.push_back(l.text);
    return out;
}

class PlaySceneBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
    }
};

TEST_F(PlaySceneBoardTest, RandomPlayNeverLosesOrDuplicatesAUnit) {
    SimSession s(SimOptions{});
    Exec(s, "reset");
    Exec(s, "seed 11");
    Exec(s, "pref set coin int 3000");
    Exec(s, "pref set level int 5");
    for (int i = 1; i <= 3; ++i) Exec(s, "pref set bagSlotUnlock" + std::to_string(i) + " int 1");
    // Not a first start: a formation with pairs to merge and a unit in the bag.
    Exec(s, "pref set SetUpFirstTime int 1");
    Exec(s, "pref set bagSlotUnlock0 int 1");
    const char* formation[] = {"Dretch", "Dretch", "RifleMan", "RifleMan", "Rapter", "Rapter", "FlameThrower"};
    for (int i = 0; i < 15; ++i)
        Exec(s, "pref set unitInFloorStatus" + std::to_string(i) + " string " + (i < 7 ? formation[i] : ""));
    Exec(s, "pref set storeBagKey1 string Dretch");
    ASSERT_EQ(Exec(s, "boot play")["ok"], true);
    ErrorLines();

    std::mt19937 rng(4242);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto node = [&] { return std::to_string(pick(15)); };
    auto slot = [&] { return "bag:" + std::to_string(pick(4)); };

    json st = Exec(s, "state");
    long weight = Weight(st["board"]) + Weight(st["bag"]);
    int coins = st["coins"];
    // How often each kind of change happened, so a run that exercised nothing fails.
    int bagChanges = 0, merges = 0, purchases = 0;
    long lastUnits = 0;
    for (const auto& c : st["board"]) lastUnits += !c.get<std::string>().empty();
    for (const auto& c : st["bag"]) lastUnits += !c.get<std::string>().empty();
    for (int step = 0; step < 200; ++step) {
        const bool bagOpen = st["bagOpen"];
        std::string command;
        const int op = pick(10);
        if (op < 2) command = "drag " + node() + " " + node();
        else if (op <= 3 && !bagOpen) command = pick(2) ? "tap //BuyMeleeUnitButton" : "tap //BuyAcherUnitButton";
        else if (op == 4 && !bagOpen) command = "tap //AutoMergerButton";
        else if (op == 5) command = bagOpen ? "tap //CloseButton" : "tap //BagButton";
        else if (bagOpen && op <= 7) command = "drag " + node() + " " + slot();
        else if (bagOpen && op == 8) command = "drag " + slot() + " " + node();
        else if (bagOpen) command = "drag " + slot() + " " + slot();
        else command = "drag " + node() + " " + node();
        // A merge into a type made for the first time announces it over the board; the player
        // closes that first.
        for (const auto& panel : st["panels"])
            if (panel == "UnlockUnit") command = "tap UnlockUnit/NewCharacterPanel/CloseButton";
        const std::string where = "step " + std::to_string(step) + ": " + command;
        const json bagBefore = st["bag"];
        Exec(s, command);
        Exec(s, "wait 0.6");  // taps' cool-downs, the auto-merge jump, camera moves

        st = Exec(s, "state");
        ASSERT_TRUE(st["board"].is_array()) << where;
        // What is shown is what is saved.
        for (int i = 0; i < 15; ++i) {
            json saved = Exec(s, "pref get " + std::string(Stackfront::SaveManager::UnitInFloorStatusKey) + std::to_string(i));
            const std::string savedCode = saved["string"].is_string() ? saved["string"].get<std::string>() : "";
            ASSERT_EQ(st["board"][static_cast<std::size_t>(i)], savedCode) << where << " node " << i;
        }
        const int nowCoins = st["coins"];
        const long nowWeight = Weight(st["board"]) + Weight(st["bag"]);
        ASSERT_GE(nowCoins, 0) << where;
        ASSERT_LE(nowCoins, coins) << where << ": coins appeared from nowhere";
        // One purchase at most per step, and only a purchase adds a unit.
        ASSERT_EQ(nowWeight, weight + (nowCoins < coins ? 1 : 0)) << where;
        long units = 0, allUnits = 0;
        for (const auto& c : st["board"]) units += !c.get<std::string>().empty();
        ASSERT_GE(units, 1) << where << ": the board must keep a unit";
        allUnits = units;
        for (const auto& c : st["bag"]) allUnits += !c.get<std::string>().empty();
        bagChanges += st["bag"] != bagBefore;
        merges += allUnits < lastUnits;
        purchases += nowCoins < coins;
        lastUnits = allUnits;
        coins = nowCoins;
        weight = nowWeight;
    }
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_GE(bagChanges, 5);
    EXPECT_GE(merges, 5);
    EXPECT_GE(purchases, 5);
    std::printf("bag changes %d, merges %d, purchases %d\n", bagChanges, merges, purchases);

    // A restart shows the same board and bag.
    const json before = st;
    Exec(s, "boot play");
    st = Exec(s, "state");
    EXPECT_EQ(st["board"], before["board"]);
    EXPECT_EQ(st["bag"], before["bag"]);
    EXPECT_EQ(st["coins"], before["coins"]);
}

}  // namespace

namespace {

// The game plays its first levels by itself from a fresh store: every battle is decided, a lost
// one is replayed, and nothing logs an error line.
TEST(Demo, PlaysTheFirstLevelsWithoutAnErrorLine) {
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    SimSession s(SimOptions{});
    EXPECT_EQ(stackfront::sim::RunDemo(s, 3, ""), 0);
    json st = s.Execute("state").value_or(json());
    EXPECT_GE(st.value("level", 0), 3);
}

// Fifteen units of different levels and neither line's shop unit among them: nothing merges and
// the shop sells nothing on the full board. The demo, as a player would, puts its weakest unit in
// the bag (slot 0 is open from the start), buys on and wins the level.
TEST(Demo, GetsOutOfAFullBoardThatNeitherMergesNorBuys) {
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    SimSession s(SimOptions{});
    Stackfront::SaveManager::CheckFirstTimePlay();
    std::vector<std::string> slots;
    for (int i = 1; i <= 8; ++i) slots.push_back(Stackfront::StaticFuction::GetMeleeSpawnCodeFollowIndex(i));
    for (int i = 1; i <= 7; ++i) slots.push_back(Stackfront::StaticFuction::GetAcherSpawnCodeFollowIndex(i));
    Stackfront::SaveManager::SaveTotalPlayerUnitInformation(slots);
    Stackfront::SaveManager::SetLevel(5);
    Stackfront::SaveManager::SetCoin(2000);
    EXPECT_EQ(stackfront::sim::RunDemo(s, 1, "", true), 0);
    EXPECT_GT(Stackfront::SaveManager::GetMeleeBuyTime() + Stackfront::SaveManager::GetAcherBuyTime(), 0) << "the shop sold again";
    json st = s.Execute("state").value_or(json());
    EXPECT_EQ(st.value("level", 0), 6);
}

}  // namespace
