/*
 * Loads price tables from CSV and checks which row a purchase count is charged. The count is
 * clamped between row 0 and the second-last row, so the last row of a longer table is never used.
 * Rows with an unusable price are dropped at load, and a table that cannot be loaded answers -1
 * and null.
 */
#include "foundation/PriceTable.h"

#include <gtest/gtest.h>

#include <climits>

#include "FoundationTestSupport.h"

namespace {

using foundationtest::Errors;
using foundationtest::LinesWithAll;
using Stackfront::PriceTable;

using PriceTableTest = foundationtest::FoundationTest;

TEST_F(PriceTableTest, BuyCountPicksTheRowButNeverTheLast) {
    UseTables("good");
    PriceTable table;
    ASSERT_TRUE(table.Load());
    ASSERT_EQ(table.dataPrices.size(), 5u);
    const struct {
        std::int32_t buyCount, row, archer, melee;
    } cases[] = {
        {0, 0, 120, 100}, {1, 1, 130, 110}, {3, 3, 150, 130},
        {4, 3, 150, 130},  // the last row (999) is never charged
        {INT32_MAX, 3, 150, 130},
        {-4, 0, 120, 100},  // a corrupt negative count charges the first row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.PriceRow(c.buyCount), c.row) << c.buyCount;
        ASSERT_NE(table.RowFor(c.buyCount), nullptr);
        EXPECT_EQ(table.RowFor(c.buyCount)->MuaArmyMen, c.archer) << c.buyCount;
        EXPECT_EQ(table.RowFor(c.buyCount)->MuaAlien, c.melee) << c.buyCount;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PriceTableTest, RowsWithoutAPositivePriceAreDroppedWithOneLineEach) {
    UseTables("bad");
    PriceTable table;
    ASSERT_TRUE(table.Load());
    // Errors() empties the log as it reads it, so the lines are kept here for three checks.
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(LinesWithAll(errors, {"dataPriceCharacter.csv:3: column 'MuaAlien'", "'cheap' is not an integer"}).size(), 1u);
    EXPECT_EQ(LinesWithAll(errors, {"dataPriceCharacter.csv:4: column 'MuaArmyMen'", "price row 2", "not positive"}).size(), 1u);
    EXPECT_EQ(errors.size(), 2u);
    ASSERT_EQ(table.dataPrices.size(), 3u);
    EXPECT_EQ(table.RowFor(0)->MuaAlien, 100);
    EXPECT_EQ(table.RowFor(1)->MuaAlien, 130);
    // Three rows are left after the drops, so 50 is clamped to index 1, the second-last row, which
    // costs 130.
    EXPECT_EQ(table.RowFor(50)->MuaAlien, 130);
}

TEST_F(PriceTableTest, MissingTableSellsNothing) {
    UseTables("missing");
    PriceTable table;
    EXPECT_FALSE(table.Load());
    EXPECT_EQ(LinesWithAll(Errors(), {"Excel/dataPriceCharacter", "not found", "sells nothing"}).size(), 1u);
    EXPECT_EQ(table.PriceRow(0), -1);
    EXPECT_EQ(table.RowFor(3), nullptr);
}

TEST_F(PriceTableTest, ASingleRowIsChargedForEveryPurchase) {
    PriceTable table;
    // Leaving out the last row of a one-row table would leave nothing to charge, so row 0 is used
    // for 0 and for 9 alike.
    table.dataPrices = {{0, 50, 40}};
    EXPECT_EQ(table.PriceRow(0), 0);
    EXPECT_EQ(table.PriceRow(9), 0);
}

}  // namespace
