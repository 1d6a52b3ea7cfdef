// The enemy side: the level's formation from the level table, clearing it, the boss, and the
// designers' data check.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "foundation/StringHolder.h"
#include "platform/ui/Image.h"
#include "services/SceneDirectory.h"

namespace {

using boardtest::BoardTest;
using boardtest::CountContaining;
using boardtest::Errors;
using boardtest::Row;
using Stackfront::SaveManager;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

// Level 0: a plain formation. Level 1: bad names and a shared spot. Level 2: sixteen entries.
std::vector<ModelDataLevelDungeon> FixtureTable() {
    // Each node number in a string becomes one entry, in order, and node numbers start at 1. Row 0
    // therefore gives four entries, and row 2 gives 8 + 8 = 16, one more than the board has slots
    // for. The spellings here are the table's own: "Rifle man" is expected as RifleMan and
    // "Raptor" as Rapter.
    return {
        Row({{"Dretch", "1,2"}, {"Rifle man", "8"}, {"Xenomorph Rex", "15"}}),
        Row({{"Rifle man", "3"}, {"Dretch", "3"}, {"Nobody", "5"}, {"Raptor", "16"}, {"Tank", "0"}}),
        Row({{"Dretch", "1,2,3,4,5,6,7,8"}, {"Raptor", "9,10,11,12,13,14,15,1"}}),
    };
}

TEST_F(BoardTest, LevelFormationStandsOnItsNodesFacingThePlayer) {
    UnitManager* b = Boot(FixtureTable());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Errors().empty());
    const std::vector<std::pair<std::string, int>> expected = {{"Dretch", 1}, {"Dretch", 2}, {"RifleMan", 8}, {"XenomorphRex", 15}};
    // Codes and units are stored by entry, not by node. The third entry is RifleMan on node 8, so
    // it is found at index 2 but stands at enemyNode[7].
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b->enemyNodesInformation[i], expected[i].first);
        UnitBase* u = b->enemyInFloor[i].get();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->spawnCode, expected[i].first);
        EXPECT_TRUE(u->isEnemy);
        EXPECT_EQ(u->transform()->parent(), b->enemyUnitParent.get());
        EXPECT_EQ(u->healFill->color, b->enemyHeartColor);
        const platform::Vector3 node = b->enemyNode[static_cast<std::size_t>(expected[i].second - 1)]->position();
        EXPECT_NEAR(u->transform()->position().x, node.x, 1e-5f);
        // Only x and z come from the node; the unit itself stands at height 0.
        EXPECT_EQ(u->transform()->position().y, 0.0f);
        EXPECT_NEAR(u->transform()->position().z, node.z, 1e-5f);
        EXPECT_EQ(u->startPosition, u->transform()->position());
        // Turned half way round: facing -z, towards the player's side.
        EXPECT_NEAR(u->transform()->forward().z, -1.0f, 1e-5f);
        EXPECT_EQ(u->startRotation, platform::Quaternion::Euler(0, 180, 0));
    }
    for (std::size_t i = expected.size(); i < 15; ++i) {
        EXPECT_EQ(b->enemyNodesInformation[i], "");
        EXPECT_FALSE(b->enemyInFloor[i]);
    }
}

TEST_F(BoardTest, BadEnemyEntriesAreLoggedAndSkippedWhileTheRestArePlaced) {
    // The level is set before Boot, because the board loads its formation while it starts.
    SaveManager::SetLevel(1);
    UnitManager* b = Boot(FixtureTable());
    // Reading the errors also empties the log, so one copy serves the three checks.
    const auto errors = Errors();
    EXPECT_EQ(CountContaining(errors, std::string("not have unit: ") + StringHolder::WrongDataFromCSV), 1) << errors.size();
    EXPECT_EQ(CountContaining(errors, "node 16 is outside"), 1);
    EXPECT_EQ(CountContaining(errors, "node 0 is outside"), 1);
    // (RifleMan, 3) and (Dretch, 3) share enemy node index 2.
    ASSERT_TRUE(b->enemyInFloor[0]);
    ASSERT_TRUE(b->enemyInFloor[1]);
    // A shared node is no reason to skip a unit: both entries are placed, one on top of the other.
    EXPECT_EQ(b->enemyInFloor[0]->transform()->position(), b->enemyInFloor[1]->transform()->position());
    EXPECT_NEAR(b->enemyInFloor[0]->transform()->position().x, b->enemyNode[2]->position().x, 1e-5f);
    // The codes are recorded by entry even where no unit could stand.
    EXPECT_EQ(b->enemyNodesInformation[2], StringHolder::WrongDataFromCSV);
    EXPECT_FALSE(b->enemyInFloor[2]);
    EXPECT_EQ(b->enemyNodesInformation[3], "Rapter");
    EXPECT_FALSE(b->enemyInFloor[3]);
    EXPECT_FALSE(b->enemyInFloor[4]);
    // Of the five entries, the unknown name and nodes 16 and 0 fail, which leaves two units.
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->enemyUnitParent.get()), 2);
}

TEST_F(BoardTest, OnlyTheFirstFifteenEntriesArePlaced) {
    SaveManager::SetLevel(2);
    UnitManager* b = Boot(FixtureTable());
    // The sixteenth entry, a Raptor on node 1, is left out of the board, while the table still
    // holds all sixteen.
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->enemyUnitParent.get()), 15);
    EXPECT_EQ(b->enemyNodesInformation[14], "Rapter");
    EXPECT_EQ(dungeon->GetEnemysLevel(2).size(), 16u);
}

TEST_F(BoardTest, ClearingDestroysTheFormationButKeepsItsCodesAndReloadReplacesIt) {
    UnitManager* b = Boot(FixtureTable());
    b->ClearEnemyUnit();
    // The tick lets the destroyed units leave the scene before they are counted.
    engine->Tick(0.02f);
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->enemyUnitParent.get()), 0);
    for (const auto& u : b->enemyInFloor) EXPECT_FALSE(u);
    EXPECT_EQ(b->enemyNodesInformation[0], "Dretch");
    SaveManager::SetLevel(1);
    b->LoadEnemyUnit();
    // Discards the errors that level 1's bad entries have just logged again.
    Errors();
    EXPECT_EQ(b->enemyNodesInformation[0], "RifleMan");
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->enemyUnitParent.get()), 2);
}

TEST_F(BoardTest, NoLevelTableLeavesTheEnemySideEmpty) {
    // Loads the scene directly instead of through Boot, so that no level table is supplied.
    platform::SceneManager::LoadSceneFileNow(std::string(STACKFRONT_TEST_DATA_DIR) + "/scenes/board.json");
    engine->Tick(0.02f);
    UnitManager* b = Stackfront::Directory().unitManager.get();
    EXPECT_EQ(CountContaining(Errors(), "no level table"), 1);
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->enemyUnitParent.get()), 0);
}

TEST_F(BoardTest, BossStandsAtTheCentreOfSixNodesAndSurvivesAClear) {
    UnitManager* b = Boot(FixtureTable());
    // Empties the formation first, since the boss takes slot 0 of enemyInFloor.
    b->ClearEnemyUnit();
    b->LoadBossUnit();
    ASSERT_TRUE(b->bossBaseHolder);
    EXPECT_EQ(b->enemyInFloor[0].get(), b->bossBaseHolder.get());
    platform::Vector3 centre{};
    // These are indices from 0, so they mean nodes 2, 3, 4, 7, 8 and 9. Their positions are summed
    // and divided by 6.
    for (int i : {1, 2, 3, 6, 7, 8}) centre = centre + b->enemyNode[static_cast<std::size_t>(i)]->position();
    centre = centre / 6.0f;
    const platform::Vector3 at = b->bossBaseHolder->transform()->position();
    EXPECT_NEAR(at.x, centre.x, 1e-5f);
    EXPECT_NEAR(at.y, centre.y, 1e-5f);  // the nodes' mean height, not the floor
    EXPECT_NEAR(at.z, centre.z, 1e-5f);
    EXPECT_NEAR(b->bossBaseHolder->transform()->forward().z, -1.0f, 1e-5f);
    EXPECT_TRUE(b->bossBaseHolder->isEnemy);
    EXPECT_FLOAT_EQ(b->bossBaseHolder->bodyRadius(), 3.0f);

    b->ClearEnemyUnit();  // a boss fight is on: nothing is cleared
    engine->Tick(0.02f);
    EXPECT_TRUE(b->bossBaseHolder);
    // The boss hangs under the same parent as ordinary enemies, so it is the one unit left.
    EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->enemyUnitParent.get()), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BoardTest, DataCheckReportsPlaceholdersAndSharedNodesPerLevel) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> entries;
        int level;
        std::vector<std::string> errors;
    };
    const std::string wrong = StringHolder::WrongDataFromCSV;
    // The level passed in counts from 0 and the messages count from 1: level 4 is reported as
    // level 5. Node numbers are printed unchanged. A placeholder on a taken node gives both
    // errors, the name first, and the comparison depends on that order.
    const std::vector<Case> cases = {
        {"clean", {{"Dretch", 1}, {"Rapter", 2}}, 0, {}},
        {"node 5 twice", {{"Dretch", 5}, {"Tank", 5}}, 4, {"Two Unit is same position 5 in level 5"}},
        {"placeholder", {{wrong, 3}}, 0, {"Wrong Unit Name In Level: 1"}},
        {"placeholder on a taken node", {{"Dretch", 2}, {wrong, 2}}, 9,
         {"Wrong Unit Name In Level: 10", "Two Unit is same position 2 in level 10"}},
        {"out of range", {{"Dretch", 16}}, 2, {"Node 16 is outside 1..15 in level 3"}},
    };
    for (const Case& c : cases) {
        // Empties the log so that each case is compared with its own errors only.
        Errors();
        UnitManager::CheckDataIsWrong(c.entries, c.level);
        EXPECT_EQ(Errors(), c.errors) << c.name;
    }
    // Entries past the fifteenth are not checked.
    std::vector<std::pair<std::string, int>> sixteen;
    // Nodes 1 to 15 are each used once, then node 1 again. If the sixteenth entry were checked, it
    // would be reported as a shared node.
    for (int i = 1; i <= 15; ++i) sixteen.emplace_back("Dretch", i);
    sixteen.emplace_back("Dretch", 1);
    UnitManager::CheckDataIsWrong(sixteen, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BoardTest, DataCheckOverTheWholeTableEndsWithItsLine) {
    UnitManager* b = Boot(FixtureTable());
    Errors();
    // The check waits about a second before it reports: 10 frames reach 0.2 s and must be silent,
    // and 50 more reach 1.2 s.
    b->StartSequence(b->CheckDataCSV());
    Frames(10);
    EXPECT_TRUE(Errors().empty());  // nothing before the second has passed
    Frames(50);
    std::vector<std::string> errors, infos;
    // The log can be drained only once, so errors and other lines are split in a single pass.
    for (const auto& l : platform::Log::Drain()) (l.level == platform::LogLevel::Error ? errors : infos).push_back(l.text);
    // Both errors come from row 1, which the messages call level 2: node 3 is used twice and
    // "Nobody" became the placeholder.
    EXPECT_EQ(CountContaining(errors, "Two Unit is same position 3 in level 2"), 1);
    EXPECT_EQ(CountContaining(errors, "Wrong Unit Name In Level: 2"), 1);
    EXPECT_EQ(CountContaining(errors, "Two Unit is same position"), 1);  // level 3's sixteenth entry is past the check
    EXPECT_EQ(CountContaining(infos, "Check End"), 1);
}

}  // namespace
