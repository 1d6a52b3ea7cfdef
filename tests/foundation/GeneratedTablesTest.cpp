// The shipped tables under resources/Excel, as the tables tool wrote them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "FoundationTestSupport.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/DataHandWrite.h"
#include "foundation/PriceTable.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

using foundationtest::Errors;
using Stackfront::DataHandWrite;
using Stackfront::PriceTable;
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;

// Checks the shipped tables by loading them and testing relations between their rows, not exact
// values. The fixture points the resource root at the shipped resources and loads the level, boss
// and price tables afresh for each test. The tests then query the manager and the price table,
// which they only read. Two of them share the idea of a level's strength, summed from Worth over
// the enemies placed there.
class GeneratedTablesTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        // The base call comes first: it remembers the old resource root before the next line
        // replaces it, and empties the log so that Errors() later reports only what this loading
        // wrote.
        FoundationTest::SetUp();
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        mgr = engine.CreateGameObject("Tables")->AddComponent<DataDungeonMgr>();
        mgr->LoadBossData();
        prices.Load();
    }
    platform::Engine engine;
    DataDungeonMgr* mgr = nullptr;
    PriceTable prices;
};

// The square root of the product of a unit's two stats, so 4 and 9 give 6 and doubling both
// doubles the result. The code must be a known one, since its line index is used unchecked.
// Converting to double first keeps the product out of integer arithmetic.
double Worth(const std::string& code) {
    const auto i = static_cast<std::size_t>(UnitCatalogue::GetLineIndex(code));
    return UnitCatalogue::IsMeleeSpawnCode(code) ? std::sqrt(double(DataHandWrite::MeleeDame[i]) * DataHandWrite::MeleeHeal[i])
                                                 : std::sqrt(double(DataHandWrite::AcherDame[i]) * DataHandWrite::AcherHeal[i]);
}

TEST_F(GeneratedTablesTest, LoadCleanly) {
    EXPECT_TRUE(Errors().empty());
    EXPECT_GE(mgr->GetDataDungeonLength(), 200);
    ASSERT_TRUE(mgr->dataBoss.has_value());
    EXPECT_GE(mgr->dataBoss->size(), mgr->dataDungeons.size());
    EXPECT_GE(prices.dataPrices.size(), 2u);
}

TEST_F(GeneratedTablesTest, EveryLevelPlacesKnownEnemiesOnDistinctNodes) {
    for (std::int32_t level = 0; level < mgr->GetDataDungeonLength(); ++level) {
        SCOPED_TRACE("level row " + std::to_string(level));
        const auto entries = mgr->GetEnemysLevel(level);
        EXPECT_GE(entries.size(), 1u);
        EXPECT_LE(entries.size(), 15u);
        std::set<std::int32_t> nodes;
        for (const auto& [code, node] : entries) {
            EXPECT_TRUE(UnitCatalogue::IsSpawnCode(code)) << code;
            EXPECT_GE(node, 1);
            EXPECT_LE(node, 15);
            // insert reports false in second when the node is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(nodes.insert(node).second) << "node " << node << " used twice";
        }
        const ModelDataLevelDungeon& row = mgr->dataDungeons[static_cast<std::size_t>(level)];
        EXPECT_EQ(row.level, level);
        // Integer division gives twenty rows to a map: rows 0 to 19 have map 0, row 20 starts map
        // 1.
        EXPECT_EQ(row.idMap, level / 20);
        // Groups are numbered from 1. One with an empty position text is skipped, so its enemy
        // name may be anything.
        for (int k = 1; k <= ModelDataLevelDungeon::kGroupCount; ++k) {
            if (!row.PosIndexEnemy(k).empty()) {
                EXPECT_EQ(StringHolder::dictMappingNameEnemys.count(row.Enemy(k)), 1u) << row.Enemy(k);
            }
        }
    }
}

TEST_F(GeneratedTablesTest, EasyStartAndAHarderLevelBeforeEachMapChange) {
    auto worth = [&](std::int32_t level) {
        double w = 0;
        for (const auto& entry : mgr->GetEnemysLevel(level)) w += Worth(entry.first);
        return w;
    };
    const auto first = mgr->GetEnemysLevel(0);
    EXPECT_EQ(first.size(), 2u);
    for (const auto& [code, node] : first) EXPECT_EQ(UnitCatalogue::GetLineIndex(code), 0);
    // Visits the last row of each map: 19, 39 and so on. The bound keeps end + 1 inside the table,
    // so with 200 rows the last one visited is 179.
    for (std::int32_t end = 19; end + 1 < mgr->GetDataDungeonLength(); end += 20) {
        EXPECT_GT(worth(end), worth(end - 1)) << end;
        EXPECT_GT(worth(end), worth(end + 1)) << end;
    }
    // Strength grows along the curve.
    EXPECT_GT(worth(199), 1000 * worth(0));
}

TEST_F(GeneratedTablesTest, CoinsKeepTheShopReachable) {
    std::int32_t previousWin = 0;
    for (std::int32_t level = 0; level < mgr->GetDataDungeonLength(); ++level) {
        const std::int32_t win = mgr->GetWinCoinLevel(level), lost = mgr->GetLostCoinLevel(level);
        EXPECT_GE(win, previousWin) << level;
        EXPECT_GT(lost, 0) << level;
        // With the check above, a win must pay at least 2 coins.
        EXPECT_LT(lost, win) << level;
        previousWin = win;
    }
    std::int32_t previous = 0;
    for (const auto& row : prices.dataPrices) {
        // Equal neighbours pass, so this price may stay flat but never drop; the other one need
        // only be positive.
        EXPECT_GE(row.MuaAlien, previous);
        EXPECT_GT(row.MuaArmyMen, 0);
        previous = row.MuaAlien;
    }
    // The first victory buys the first unit, and so does the first defeat (paid twice over).
    EXPECT_GE(mgr->GetWinCoinLevel(0), prices.RowFor(0)->MuaAlien);
    EXPECT_GE(2 * mgr->GetLostCoinLevel(0), prices.RowFor(0)->MuaAlien);
    // The endless last level still buys a unit at the highest price ever charged.
    const auto* top = prices.RowFor(INT32_MAX);
    EXPECT_GE(mgr->GetWinCoinLevel(INT32_MAX), std::max(top->MuaAlien, top->MuaArmyMen));
    // Advertisement multipliers (x10 a victory, x20 a defeat) stay within 32 bits.
    EXPECT_LE(std::int64_t{mgr->GetWinCoinLevel(INT32_MAX)} * 10, std::int64_t{INT32_MAX});
    // Widening before the multiplication keeps the check itself from overflowing. The largest
    // defeat reward that passes is 107374182.
    EXPECT_LE(std::int64_t{mgr->GetLostCoinLevel(INT32_MAX)} * 20, std::int64_t{INT32_MAX});
}

TEST_F(GeneratedTablesTest, BossesGrowWithLevelAndSkin) {
    // Starts at zero so the first level passes the comparisons with its predecessor.
    DataDungeonMgr::BossStats previous[3] = {};
    for (std::int32_t level = 0; level < mgr->GetDataDungeonLength(); ++level) {
        const auto boss = mgr->GetDataBoss(level);
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_GT(boss[s].first, 0);
            EXPECT_GE(boss[s].first, previous[s].first) << level;
            EXPECT_GE(boss[s].second, previous[s].second) << level;
            if (s > 0) {
                // Within a level the second value must rise strictly from skin to skin, while
                // across levels it may stay equal.
                EXPECT_GT(boss[s].second, boss[s - 1].second) << level;
            }
            previous[s] = boss[s];
        }
    }
    // After the loop, previous holds the last level's bosses, so this compares the last level with
    // the first for skin 0.
    EXPECT_GT(previous[0].second, 100 * mgr->GetDataBoss(0)[0].second);
}

}  // namespace
