// The balance run's army model: coins paid by the tables turned into the merged army a player owns
// at a level and try.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tools/balance/ArmyModel.h"

namespace {

using stackfront::tools::balance::Army;
using stackfront::tools::balance::ArmyModel;
using stackfront::tools::balance::Economy;

// Builds an economy whose coins are easy to add up: every row of both price lists costs the same,
// so a budget divided by price gives the number of purchases. The coin lists are indexed by level.
// Fields not set here, such as the level that opens the soldier line, keep the defaults of
// Economy, and the cases below depend on them.
Economy Flat(std::vector<std::int64_t> win, std::vector<std::int64_t> lost, std::int64_t price = 100) {
    Economy e;
    e.winCoin = std::move(win);
    e.lostCoin = std::move(lost);
    e.meleePrice.assign(10, price);
    e.acherPrice.assign(10, price);
    return e;
}

// Each case spells out the whole result as text, so a wrong merge, a wrong order of names or a
// wrong purchase shows up in one comparison.
TEST(BalanceArmyModel, CoinsBecomeTheMergedArmyOfThatLevelAndTry) {
    struct Case {
        const char* what;
        Economy economy;
        int level, attempt;
        std::string army;
        int merges;
        std::int64_t coinsLeft;
    };
    // Worked example for the stored level 2 case: the first 300 coins buy three aliens, which
    // leave a Rapter and a Dretch after one merge. The next 300 go to the line bought less, so
    // three soldiers join the free RifleMan, and four of them merge three times into one Machine.
    // That makes four merges. In the third try case the consolation of 50 pays 100 and then 150,
    // so 250 coins buy two aliens and leave 50.
    const std::vector<Case> cases = {
        {"first start: the free rifleman and no coins", Flat({0, 0}, {0, 0}), 0, 1, "RifleMan", 0, 0},
        {"before the archer button only aliens are bought; three make a pair and one", Flat({300, 0, 0}, {0, 0, 0}), 1, 1,
         "Rapter Dretch RifleMan", 1, 0},
        {"from stored level 2 the cheaper line, a tie going to the line bought less", Flat({300, 300, 0}, {0, 0, 0}), 2, 1,
         "Rapter Dretch Machine", 4, 0},
        {"coins that buy nothing are kept", Flat({150, 0}, {0, 0}), 1, 1, "Dretch RifleMan", 0, 50},
        {"a second try adds twice the consolation", Flat({0}, {50}), 0, 2, "Dretch RifleMan", 0, 0},
        {"a third try adds three times more on top", Flat({0}, {50}), 0, 3, "Rapter RifleMan", 1, 50},
        {"a level past the table pays the last row", Flat({100}, {0}), 3, 1, "Rapter FlameThrower", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so nothing can carry over from the economy of the case
        // before.
        const ArmyModel model(c.economy);
        const Army army = model.ArmyAt(c.level, c.attempt);
        EXPECT_EQ(army.Describe(), c.army);
        EXPECT_EQ(army.merges, c.merges);
        EXPECT_EQ(army.coinsLeft, c.coinsLeft);
        // Every purchase and the free unit either stands on the board or went into a merge.
        EXPECT_EQ(army.Units(), 1 + army.meleeBought + army.acherBought - army.merges);
    }
}

// Uses rising prices instead of flat ones, so that the row charged for each purchase can be read
// back from the coins left.
TEST(BalanceArmyModel, TheShopChargesTheBuyCountsRowButNeverTheLastRow) {
    Economy e = Flat({1000}, {0});
    e.meleePrice = {100, 200, 300, 999};
    e.acherPrice = {5000, 5000, 5000, 5000};
    // Opens the soldier line from the start, so that only its price of 5000 against 1000 coins
    // keeps soldiers from being bought, not the level.
    e.acherFromLevel = 0;
    const Army army = ArmyModel(e).ArmyAt(1, 1);
    // 100 + 200 + 300 + 300 = 900: the fourth alien costs the third row again, the 999 row is never charged.
    EXPECT_EQ(army.meleeBought, 4);
    EXPECT_EQ(army.acherBought, 0);
    // A fifth alien would cost 300 again, more than the 100 left, so buying stops here.
    EXPECT_EQ(army.coinsLeft, 100);
    // Four units of the lowest index merge into two and then into one, which is two indexes up:
    // Dretch, Rapter, Basilisk.
    EXPECT_EQ(army.Describe(), "Basilisk RifleMan");
}

TEST(BalanceArmyModel, NoArmyEverHoldsMoreThanFifteenUnitsAndTopUnitsStack) {
    // At 100 coins a unit these budgets pay for 200, 10,000 and 500,000 purchases, so the first is
    // limited by coins and the other two by places.
    for (std::int64_t coins : {std::int64_t{20'000}, std::int64_t{1'000'000}, std::int64_t{50'000'000}}) {
        SCOPED_TRACE(coins);
        const Army army = ArmyModel(Flat({coins}, {0})).ArmyAt(1, 1);
        EXPECT_LE(army.Units(), Army::kNodes + Army::kBagSlots);
        EXPECT_LE(army.OnBoard().Units(), Army::kNodes);
        int onNodes = 0;
        // Formation gives an entry for every node and leaves free ones as empty strings, so the
        // non-empty ones are the units on the board.
        for (const std::string& slot : army.Formation()) onNodes += !slot.empty();
        EXPECT_EQ(onNodes, std::min(army.Units(), Army::kNodes));
        // A unit of index 9 takes 2^9 = 512 units of the lowest index. The smallest budget buys
        // only 200, so the checks for a full army apply from a million coins up.
        if (coins >= 1'000'000) {
            EXPECT_EQ(army.Units(), Army::kNodes + Army::kBagSlots) << "a rich player stops only when board and bag are full";
            EXPECT_EQ(onNodes, Army::kNodes);
            // At least one more unit could still be paid for, which shows that the lack of a place
            // ended the buying and not the lack of coins.
            EXPECT_GE(army.coinsLeft, 100);
            EXPECT_GE(army.melee[9] + army.acher[9], 2) << "units of the top index do not merge further";
        }
    }
}

TEST(BalanceArmyModel, WithOnePlaceLeftThePlayerBuysWhatMergesSoBothLinesKeepGrowing) {
    // 600 units at one price: bought strictly in turn, the lines would fill board and bag with
    // unmergeable units after about 508 purchases.
    const Army army = ArmyModel(Flat({0, 0, 60'000}, {0, 0, 0})).ArmyAt(3, 1);
    // All 60,000 coins arrive with the third row, when both lines are open, and must turn into
    // exactly 600 purchases with nothing left over.
    EXPECT_EQ(army.meleeBought + army.acherBought, 600);
    EXPECT_EQ(army.coinsLeft, 0);
    EXPECT_LE(army.Units(), Army::kNodes + Army::kBagSlots);
}

TEST(BalanceArmyModel, ASixteenthUnitWaitsInTheBagTheWeakestSoldierFirst) {
    // The army is filled by hand with one unit per index, nine aliens and seven soldiers. No two
    // are alike, so no merge can bring the sixteen down to the fifteen nodes.
    Army army;
    for (int i = 0; i < 9; ++i) army.melee[static_cast<std::size_t>(i)] = 1;
    for (int i = 0; i < 7; ++i) army.acher[static_cast<std::size_t>(i)] = 1;
    ASSERT_EQ(army.Units(), 16);
    const Army board = army.OnBoard();
    EXPECT_EQ(board.Units(), 15);
    EXPECT_EQ(board.acher[0], 0) << "the RifleMan goes to the bag";
    // The Dretch has the same index as the RifleMan but stays, so among equals the soldier leaves
    // the board first.
    EXPECT_EQ(board.melee[0], 1);
}

TEST(BalanceArmyModel, TheFormationPutsAliensInFrontAndSoldiersBehindStrongestInTheCentre) {
    Army army;
    army.melee[3] = 1;  // Tyrant
    army.melee[0] = 1;  // Dretch
    army.acher[2] = 1;  // Machine
    // The slots read as rows of five: 0 to 4 is the front with its centre at 2, and 10 to 14 is
    // the back with its centre at 12. The weaker alien takes the place beside the centre.
    const std::vector<std::string> slots = army.Formation();
    ASSERT_EQ(slots.size(), 15u);
    EXPECT_EQ(slots[2], "Tyrant");
    EXPECT_EQ(slots[1], "Dretch");
    EXPECT_EQ(slots[12], "Machine");
    EXPECT_EQ(army.Describe(), "Tyrant Dretch Machine");
}

TEST(BalanceArmyModel, EmptyTablesAreReportedAndBuyNothing) {
    platform::Log::SetEcho(false);
    // Throws away lines logged by earlier tests, since the error count below covers whatever the
    // log holds.
    platform::Log::Drain();
    // A default Economy has no rows at all, so neither the coins nor the prices have a last row to
    // fall back on, and only the free unit remains.
    const ArmyModel model(Economy{});
    const Army army = model.ArmyAt(5, 3);
    EXPECT_EQ(army.Describe(), "RifleMan");
    int errors = 0;
    for (const auto& line : platform::Log::Drain()) errors += line.level == platform::LogLevel::Error;
    EXPECT_EQ(errors, 2);
    // The echo switch is shared by the whole test program, so it has to be turned on again for the
    // tests that follow.
    platform::Log::SetEcho(true);
}

}  // namespace
