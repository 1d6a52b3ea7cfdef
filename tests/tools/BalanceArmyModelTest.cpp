// The balance run's army model: coins paid by the tables turned into the merged army a player owns
// at a level and try.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tools/balance/ArmyModel.h"

namespace {

using stackfront::tools::balance::Army;
using stackfront::tools::balance::ArmyModel;
using stackfront::tools::balance::Coins;
using stackfront::tools::balance::Profile;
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
    for (std::int64_t coins : {std::int64_t{20'000}, std::int64_t{1'000'000}, std::int64_t{50'000'000}}) {
        SCOPED_TRACE(coins);
        const Army army = ArmyModel(Flat({coins}, {0})).ArmyAt(1, 1);
        EXPECT_LE(army.Units(), army.Capacity());
        EXPECT_LE(army.OnBoard().Units(), Army::kNodes);
        int onNodes = 0;
        for (const std::string& slot : army.Formation()) onNodes += !slot.empty();
        EXPECT_EQ(onNodes, std::min(army.Units(), Army::kNodes));
        if (coins >= 1'000'000) {
            EXPECT_EQ(army.Units(), army.Capacity()) << "a rich player stops only when board and bag are full";
            EXPECT_EQ(onNodes, Army::kNodes);
            EXPECT_GE(army.coinsLeft, 100);
            EXPECT_GE(army.melee[9] + army.acher[9], 2) << "units of the top index do not merge further";
        }
    }
}

TEST(BalanceArmyModel, AFullBoardStillBuysAUnitThatMergesAtOnceAndStopsOnlyWhenNoLineCan) {
    // One price for both lines, bought in turn: at 255 + 255 purchases board and bag hold sixteen
    // units of different levels. Both lines then have their lowest unit, so the shop still sells
    // (the unit merges at once) and the lines grow on to 510 + 510, where both lowest units have
    // merged away: board and bag full, nothing merges, nothing sells.
    const Army army = ArmyModel(Flat({0, 0, 200'000}, {0, 0, 0})).ArmyAt(3, 1);
    EXPECT_EQ(army.meleeBought, 510);
    EXPECT_EQ(army.acherBought, 509) << "the free RifleMan is the archer line's 510th unit";
    EXPECT_EQ(army.Units(), army.Capacity());
    EXPECT_EQ(army.melee[0] + army.acher[0], 0);
    EXPECT_GT(army.coinsLeft, 0);

    // A second open bag slot is one more place: the lines go on.
    Economy e = Flat({0, 0, 200'000}, {0, 0, 0});
    Profile wide;
    wide.bagSlots = 2;
    const Army roomier = ArmyModel(e).ArmyAt(3, 1, wide);
    EXPECT_GT(roomier.meleeBought + roomier.acherBought, army.meleeBought + army.acherBought);

    // A player who watches adverts opens one more slot each time nothing sells, never past twelve.
    Profile opener;
    opener.opensBagSlots = true;
    const Army opened = ArmyModel(e).ArmyAt(3, 1, opener);
    EXPECT_GT(opened.slotsOpened, 0);
    EXPECT_EQ(opened.bagSlots, 1 + opened.slotsOpened);
    EXPECT_LE(opened.bagSlots, 12);
    EXPECT_GT(opened.meleeBought + opened.acherBought, army.meleeBought + army.acherBought);
}

TEST(BalanceArmyModel, ProfilesTakeGiftsAndAdvertsAndTheCoinsAreAccountedBySource) {
    Economy e = Flat(std::vector<std::int64_t>(45, 100), std::vector<std::int64_t>(45, 40), 1'000'000);
    e.giftCoin = {5000, 7000, 9000};
    e.giftUnit = {"", "Tank", ""};
    struct Case {
        Profile profile;
        int level, attempt;
        Coins coins;
        int giftUnits;
    };
    const std::vector<Case> cases = {
        // 41 victories of 100; the typical player's every third victory (stored levels 2, 5, ...)
        // pays the average arrow (about 5) instead; gifts after levels 20 and 40.
        {Profile::Free(), 41, 3, {4100, 40 * 2 + 40 * 3, 0, 0, 0}, 0},
        {Profile::Typical(), 41, 1, {4100, 0, 13 * std::llround(100 * (Profile::AverageArrow() - 1)), 12000, 0}, 1},
        // Every victory x10; a defeat's advert pays x10, then x20 of the table value.
        {Profile::Eager(), 41, 3, {4100, 40 * 2 + 40 * 3, 41 * 900 + (400 - 80) + (800 - 120), 12000, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.name);
        const Army army = ArmyModel(e).ArmyAt(c.level, c.attempt, c.profile);
        EXPECT_EQ(army.earned.level, c.coins.level);
        EXPECT_EQ(army.earned.consolation, c.coins.consolation);
        EXPECT_EQ(army.earned.advert, c.coins.advert);
        EXPECT_EQ(army.earned.gift, c.coins.gift);
        EXPECT_EQ(army.earned.raid, 0);
        EXPECT_EQ(army.coinsLeft, army.earned.Total()) << "prices of a million buy nothing";
        EXPECT_EQ(army.giftUnits, c.giftUnits);
        EXPECT_EQ(army.acher[6], c.giftUnits) << "the Tank stands on the board";
    }
    EXPECT_NEAR(Profile::AverageArrow(), 4.99, 0.01);
    EXPECT_EQ(Profile::BestArrow(), 10);
    Profile p;
    EXPECT_TRUE(Profile::ByName("eager", p));
    EXPECT_EQ(p.bagSlots, 12);
    EXPECT_FALSE(Profile::ByName("lucky", p));
}

TEST(BalanceArmyModel, AGiftWithAUnitWaitsWhileBoardAndBagAreFull) {
    // Coins without end at one price fill board and bag for good long before the gift.
    std::vector<std::int64_t> win(25, 0);
    win[2] = 10'000'000;
    Economy e = Flat(win, std::vector<std::int64_t>(25, 0), 1);
    e.giftCoin = {5000};
    e.giftUnit = {"Tank"};
    Profile p = Profile::Typical();
    const Army full = ArmyModel(e).ArmyAt(20, 1, p);
    EXPECT_EQ(full.Units(), full.Capacity());
    EXPECT_EQ(full.giftUnits, 0);
    EXPECT_EQ(full.earned.gift, 0) << "the claim is refused whole: no coins without the unit";

    e.giftUnit = {""};
    EXPECT_EQ(ArmyModel(e).ArmyAt(20, 1, p).earned.gift, 5000) << "a gift of coins only needs no place";
    EXPECT_EQ(ArmyModel(e).ArmyAt(19, 1, p).earned.gift, 0) << "claimed with the first level of the next map";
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
