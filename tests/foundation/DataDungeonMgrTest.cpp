/*
 * Checks how two CSV tables, dataUnit for levels and dataBoss for bosses, become enemy lists, coin
 * rewards and boss values, and how faults in them are reported and repaired. Each test chooses a
 * table folder, good, bad or missing, and compares the keeper's answers and the logged errors with
 * what that folder should give. The level table is read when the component is added, the boss
 * table when it is first asked for. Errors() empties the log as it returns it, so the point at
 * which a test calls it decides which messages it sees.
 */
#include "foundation/DataDungeonMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FoundationTestSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "services/SceneDirectory.h"

namespace {

using foundationtest::Errors;
using foundationtest::LinesWithAll;
using Entries = std::vector<DataDungeonMgr::EnemyEntry>;
using Boss = std::array<DataDungeonMgr::BossStats, 3>;

class DataDungeonMgrTest : public foundationtest::FoundationTest {
protected:
    // The folder must be chosen before AddComponent, because the level table is read during that
    // call. The engine's object owns the returned component.
    DataDungeonMgr* Create(const std::string& tables) {
        UseTables(tables);
        platform::GameObject* object = engine.CreateGameObject("DataDungeonMgr");
        return object->AddComponent<DataDungeonMgr>();
    }
    platform::Engine engine;
};

TEST_F(DataDungeonMgrTest, EnemiesOfALevelInTableOrder) {
    DataDungeonMgr* mgr = Create("good");
    EXPECT_EQ(Stackfront::Directory().dataDungeonMgr.get(), mgr);
    // The unknown name of row 2 is reported where the designer can find it, and only there.
    EXPECT_EQ(LinesWithAll(Errors(), {"dataUnit.csv:4: column 'enemy1'", "'Rifleman' is not an enemy name"}).size(), 1u);
    ASSERT_EQ(mgr->GetDataDungeonLength(), 3);
    const struct {
        std::int32_t level;
        Entries entries;
    } cases[] = {
        // Two groups, numbers in the order written.
        {0, {{"RifleMan", 1}, {"RifleMan", 2}, {"Rapter", 8}}},
        // A named group with an empty position cell is skipped; spaces around numbers are fine.
        {1, {{"SuperTytant", 3}, {"SuperTytant", 5}}},
        // An unknown name yields one placeholder entry per number; group 9 is read too.
        {2, {{"Wrong data from CSV", 4}, {"Wrong data from CSV", 6}, {"Tank", 15}}},
        // Past the last row, and below the first, the nearest row.
        {3, {{"Wrong data from CSV", 4}, {"Wrong data from CSV", 6}, {"Tank", 15}}},
        {500, {{"Wrong data from CSV", 4}, {"Wrong data from CSV", 6}, {"Tank", 15}}},
        {-1, {{"RifleMan", 1}, {"RifleMan", 2}, {"Rapter", 8}}},
    };
    for (const auto& c : cases) EXPECT_EQ(mgr->GetEnemysLevel(c.level), c.entries) << "level " << c.level;
}

TEST_F(DataDungeonMgrTest, CoinsUseTheClampedRow) {
    DataDungeonMgr* mgr = Create("good");
    const struct {
        // The same clamping applies to coins: with three rows, 500 gives the 220 and 70 of row 2,
        // and -7 the 100 and 30 of row 0.
        std::int32_t level, win, lost;
    } cases[] = {{0, 100, 30}, {1, 150, 40}, {2, 220, 70}, {3, 220, 70}, {500, 220, 70}, {-7, 100, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(mgr->GetWinCoinLevel(c.level), c.win) << c.level;
        EXPECT_EQ(mgr->GetLostCoinLevel(c.level), c.lost) << c.level;
    }
}

TEST_F(DataDungeonMgrTest, BossTableLoadsOnFirstUseAndAfterEachClear) {
    DataDungeonMgr* mgr = Create("good");
    Errors();  // the level table's deliberate unknown name
    // Creating the keeper leaves the boss table unread; the GetDataBoss call below is what fills
    // it.
    EXPECT_FALSE(mgr->dataBoss.has_value());
    // The three pairs stand in the order bank, zombie, evil, with the heal value second in each
    // pair.
    EXPECT_EQ(mgr->GetDataBoss(1), (Boss{{{11, 110}, {16, 160}, {21, 210}}}));
    ASSERT_TRUE(mgr->dataBoss.has_value());
    EXPECT_EQ(mgr->dataBoss->size(), 3u);
    EXPECT_EQ(mgr->GetDataBoss(99), (Boss{{{12, 120}, {17, 170}, {22, 220}}}));
    mgr->ClearBossData();
    EXPECT_FALSE(mgr->dataBoss.has_value());
    // Loading can also be asked for directly, without going through GetDataBoss.
    mgr->LoadBossData();
    EXPECT_TRUE(mgr->dataBoss.has_value());
    EXPECT_EQ(mgr->GetDataBoss(0), (Boss{{{10, 100}, {15, 150}, {20, 200}}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DataDungeonMgrTest, EachDataErrorIsOneLineNamingFileLineAndColumn) {
    DataDungeonMgr* mgr = Create("bad");
    // Without this call the log would hold the level table's faults alone, since nothing else here
    // asks for boss data.
    mgr->LoadBossData();
    // Kept in a local because a second call to Errors() would return an empty list.
    const std::vector<std::string> errors = Errors();
    // The three parts of a row must all occur in the same log line. The last row has no line
    // number, since its fault concerns the whole table.
    const struct {
        const char* file;
        const char* place;  // ":<line>: column '<name>'"
        const char* what;
    } expected[] = {
        {"dataUnit.csv", ":2: column 'posIndexEnemy1'", "'x' is not an integer"},
        {"dataUnit.csv", ":3: column 'posIndexEnemy1'", "node 0 is outside 1..15"},
        {"dataUnit.csv", ":3: column 'posIndexEnemy2'", "node 16 is outside 1..15"},
        {"dataUnit.csv", ":4: column 'winCoin'", "'lots' is not an integer"},
        {"dataUnit.csv", ":5: column 'posIndexEnemy1'", "empty node number"},
        {"dataUnit.csv", ":6: column 'lostCoin'", "-5 coins"},
        {"dataUnit.csv", ":7: column 'enemy1'", "is not an enemy name"},  // a name spanning lines 7-8
        {"dataUnit.csv", ":9: column 'posIndexEnemy1'", "node 99 is outside 1..15"},
        {"dataBoss.csv", ":3: column 'piggyZombieHeal'", "'12a' is not an integer; 150 from the row above"},
        {"dataBoss.csv", ":4: column 'piggyBankHeal'", "empty; 110 from the row above"},
        {"dataBoss.csv", ":4: column 'piggyEvilHeal'", "0 is not positive; 210 from the row above"},
        {"dataBoss.csv", ": 3 boss rows for 8 level rows", "levels use the last boss row"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(LinesWithAll(errors, {e.file, e.place, e.what}).size(), 1u) << e.file << e.place << " " << e.what;
    }
    // Equal totals mean that no fault is reported beyond the twelve listed. The lambda that joins
    // the lines runs only when the check fails.
    EXPECT_EQ(errors.size(), std::size(expected)) << [&] {
        std::string all;
        for (const auto& l : errors) all += l + "\n";
        return all;
    }();
    // Level errors also say which level the designer is looking at.
    EXPECT_EQ(LinesWithAll(errors, {":9:", "level row 6 (shown as level 7)"}).size(), 1u);
}

TEST_F(DataDungeonMgrTest, FaultyRowsAreRepairedInPlace) {
    DataDungeonMgr* mgr = Create("bad");
    Errors();
    ASSERT_EQ(mgr->GetDataDungeonLength(), 8);  // no row dropped: rows are levels
    // A bad node number is dropped and the rest of its group kept: in level 0 the 'x' goes and
    // nodes 1 and 3 stay. Unusable coins become 0, as with 'lots' in level 2 and -5 in level 4. An
    // unknown name keeps its node under the placeholder, as in level 5.
    const struct {
        std::int32_t level;
        Entries entries;
        std::int32_t win, lost;
    } cases[] = {
        {0, {{"RifleMan", 1}, {"RifleMan", 3}}, 100, 30},
        {1, {{"Dretch", 2}}, 110, 30},  // the Tank group lost its only node
        {2, {{"Dretch", 5}}, 0, 30},
        {3, {{"Machine", 2}, {"Machine", 4}}, 130, 30},
        {4, {{"Jeep", 7}}, 140, 0},
        {5, {{"Wrong data from CSV", 9}}, 150, 30},
        {6, {{"Bazooka", 10}}, 160, 30},
        {7, {{"AlienQueen", 1}}, 170, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mgr->GetEnemysLevel(c.level), c.entries) << c.level;
        EXPECT_EQ(mgr->GetWinCoinLevel(c.level), c.win) << c.level;
        EXPECT_EQ(mgr->GetLostCoinLevel(c.level), c.lost) << c.level;
        // Whatever the table held, a node handed out must lie within 1..15, so the 0, 16 and 99 in
        // this folder may not get through.
        for (const auto& [code, node] : mgr->GetEnemysLevel(c.level)) {
            EXPECT_GE(node, 1);
            EXPECT_LE(node, 15);
        }
    }
    // The boss table is shorter: levels past its end use its last row, repaired cells included.
    EXPECT_EQ(mgr->GetDataBoss(1), (Boss{{{11, 110}, {16, 150}, {21, 210}}}));
    // Bad boss cells take the value from the row above: the empty bank heal becomes 110 and the
    // evil heal of 0 becomes 210, while the valid 170 stays.
    EXPECT_EQ(mgr->GetDataBoss(2), (Boss{{{12, 110}, {17, 170}, {22, 210}}}));
    EXPECT_EQ(mgr->GetDataBoss(7), mgr->GetDataBoss(2));
    // The repair is written into the stored table, whose cells are text, and not just into the
    // values handed out.
    EXPECT_EQ(mgr->dataBoss->at(1).piggyZombieHeal, "150");
}

TEST_F(DataDungeonMgrTest, MissingTablesGiveOneLineEachAndEmptyAnswers) {
    DataDungeonMgr* mgr = Create("missing");
    std::vector<std::string> errors = Errors();
    EXPECT_EQ(LinesWithAll(errors, {"Excel/dataUnit", "not found"}).size(), 1u);
    // The boss table is missing as well, but nothing has asked for it yet, so a single line is
    // expected.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(mgr->GetDataDungeonLength(), 0);
    // With no rows there is nothing to clamp to, so levels inside, above and below the usual range
    // must all give empty or zero answers.
    for (std::int32_t level : {0, 5, -1}) {
        EXPECT_TRUE(mgr->GetEnemysLevel(level).empty());
        EXPECT_EQ(mgr->GetWinCoinLevel(level), 0);
        EXPECT_EQ(mgr->GetLostCoinLevel(level), 0);
        EXPECT_EQ(mgr->GetDataBoss(level), Boss{});
    }
    errors = Errors();
    // The boss table is looked for once until it is cleared.
    EXPECT_EQ(LinesWithAll(errors, {"Excel/dataBoss", "not found"}).size(), 1u);
    // Three GetDataBoss calls leave one line, so a failed load is remembered and not repeated for
    // each level.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DataDungeonMgrTest, ASecondKeeperRemovesItself) {
    DataDungeonMgr* first = Create("good");
    platform::GameObject* second = engine.CreateGameObject("Again");
    second->AddComponent<DataDungeonMgr>();
    // The surplus keeper is gone after this frame, together with its whole object, as the search
    // for it by name shows.
    engine.Tick(0.016f);
    EXPECT_EQ(Stackfront::Directory().dataDungeonMgr.get(), first);
    EXPECT_EQ(engine.Find("//Again"), nullptr);
    // Destroying the registered keeper must also empty the directory entry, so no stale pointer is
    // left there.
    platform::Destroy(first->gameObject());
    engine.Tick(0.016f);
    EXPECT_EQ(Stackfront::Directory().dataDungeonMgr.get(), nullptr);
}

TEST_F(DataDungeonMgrTest, ScenesCanCreateItByName) {
    UseTables("good");
    // Scenes refer to components by this string, so renaming the class must not change the
    // registered name.
    const platform::ComponentType* type = platform::ComponentRegistry::Instance().Find("DataDungeonMgr");
    ASSERT_NE(type, nullptr);
    platform::GameObject* object = engine.CreateGameObject("FromScene");
    // The registry creates a general component, so the cast confirms that the name leads to the
    // right type.
    auto* mgr = dynamic_cast<DataDungeonMgr*>(object->AttachComponent(type->create()));
    ASSERT_NE(mgr, nullptr);
    // Attaching a ready-made component loads the level table just as AddComponent does, which is
    // why UseTables comes first.
    EXPECT_EQ(mgr->GetDataDungeonLength(), 3);
}

}  // namespace
