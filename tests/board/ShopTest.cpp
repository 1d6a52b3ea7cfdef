// The two buy buttons: price rows, paying, the tap filter through real taps, the advertisement
// offer, the full-board notice, and coins and units that are saved together or not at all.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/ShopTestSupport.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/UiQuery.h"

namespace {

using platform::Input;
using platform::PointerAction;
using shoptest::ShopTest;
using Stackfront::SaveManager;

// Fifteen equal codes leave no node empty. Callers pass a code that the tested button's unit
// cannot merge with, Rapter for melee or Dretch for archer, because a full board still sells a
// unit that merges at once.
std::vector<std::string> Full(const char* code) { return std::vector<std::string>(15, code); }

TEST_F(ShopTest, PriceRowFollowsTheBuyCountAndStopsBeforeTheLastRow) {
    struct Row {
        std::int32_t buyCount, row;
    };
    BootShop({}, 0);
    // With four rows the index stops at 2, so 3 and 40 both give row 2 (melee 300, archer 350) and
    // the fourth row is not charged. A negative count is raised to row 0.
    for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{3, 2}, Row{40, 2}, Row{-5, 0}}) {
        SCOPED_TRACE(r.buyCount);
        // The counts are changed after start-up, so the shop has to read the saved value at each
        // call and not keep one from boot.
        SaveManager::SetMeleeBuyTime(r.buyCount);
        SaveManager::SetAcherBuyTime(r.buyCount);
        EXPECT_EQ(shop->GetMeleeBuyTime(), r.row);
        EXPECT_EQ(shop->GetAcherBuyTime(), r.row);
        EXPECT_EQ(shop->NextMeleePrice(), 100 + 100 * r.row);
        EXPECT_EQ(shop->NextAcherPrice(), 150 + 100 * r.row);
    }
}

TEST_F(ShopTest, BuyingPaysTheRowPriceRaisesTheCountAndShowsTheNextPrice) {
    // Exactly three purchases' worth: melee row 0, archer row 0, melee row 1. The coins go 450,
    // 350, 200, 0.
    BootShop({"RifleMan"}, 100 + 150 + 200);
    EXPECT_EQ(Label("BuyMeleeCoinText"), "100");
    EXPECT_EQ(Label("BuyAcherCoinText"), "150");
    shop->OnButtonBuyMeleeUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 350);
    EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 1);
    EXPECT_EQ(board->GetPlayerNodeInformation(1), "Dretch") << "the lowest empty node";
    EXPECT_EQ(Label("BuyMeleeCoinText"), "200");
    // No wait is needed here because the tap filter is kept per button. The archer line also has
    // its own count, still 0, so it charges 150 although a melee unit was just bought.
    shop->OnButtonBuyAcherUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 200);
    EXPECT_EQ(board->GetPlayerNodeInformation(2), "RifleMan");
    EXPECT_EQ(Label("BuyAcherCoinText"), "250");
    // Coins exactly equal to the price buy the unit and leave nothing.
    AfterTapFilter();
    shop->OnButtonBuyMeleeUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    EXPECT_EQ(board->GetPlayerNodeInformation(3), "Dretch");
    // Now neither line is affordable: both buttons offer the advertisement.
    EXPECT_FALSE(Part("BuyMeleeCoinButtonImage")->activeSelf());
    // The next prices, 300 and 250, are out of reach at 0 coins. The images change even at level
    // 0; the level decides only whether a press starts the advertisement.
    EXPECT_TRUE(Part("GetMeleeAdsButtonImage")->activeSelf());
    EXPECT_FALSE(Part("BuyAcherCoinButtonImage")->activeSelf());
    EXPECT_TRUE(Part("GetAcherAdsButtonImage")->activeSelf());
    Frames(1);
    boardtest::ExpectBoardInvariants(*board, "after three purchases");
}

// A count at the top of its range stays there: wrapping to a negative count would bring back the
// first row's price.
TEST_F(ShopTest, BuyCountsSaturateAtTheTopOfTheirRange) {
    BootShop({"RifleMan"}, 100000);
    SaveManager::SetMeleeBuyTime(INT32_MAX);
    SaveManager::SetAcherBuyTime(INT32_MAX);
    // Read before buying, to compare with afterwards. The huge count falls on row 2, so the two
    // purchases cost 300 and 350 and leave 99350 coins.
    const std::int32_t melee = shop->NextMeleePrice(), acher = shop->NextAcherPrice();
    shop->OnButtonBuyMeleeUnit();
    AfterTapFilter();
    shop->OnButtonBuyAcherUnit();
    EXPECT_EQ(SaveManager::GetMeleeBuyTime(), INT32_MAX);
    EXPECT_EQ(SaveManager::GetAcherBuyTime(), INT32_MAX);
    EXPECT_EQ(SaveManager::GetCoin(), 100000 - melee - acher);
    EXPECT_EQ(shop->NextMeleePrice(), melee) << "the price stays on the last charged row";
    EXPECT_EQ(shop->NextAcherPrice(), acher);
}

TEST_F(ShopTest, TapsCloserThanTheFilterBuyOnce) {
    BootShop({}, 10000);
    const auto center = platform::UiQuery::ScreenCenter(Part("BuyMeleeUnitButton"));
    ASSERT_TRUE(center);
    const platform::Vector2 button = *center;
    // Each tap is a down frame and an up frame of 0.05 s: accepted taps 0.1 s apart are filtered,
    // 0.2 s apart are not.
    for (int i = 0; i < 3; ++i) {
        Input::InjectPointer(PointerAction::Down, button);
        Input::InjectPointer(PointerAction::Up, button);
    }
    Frames(6, 0.05f);
    // The filter counts from the last accepted tap. The second tap comes 0.1 s after the first and
    // is dropped; the third is 0.1 s after the dropped one but 0.2 s after the first, so it buys.
    // If a dropped tap restarted the wait, only one unit would be bought.
    EXPECT_EQ(board->GetUnitCountInFloor(), 2);
    EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 2);
    EXPECT_EQ(SaveManager::GetCoin(), 10000 - 100 - 200);
    EXPECT_FALSE(drag->IsHoldingCharacter()) << "a tap on the button is not a board press";
}

// One press of the melee button at 99 coins, one short of the first price. A full board gives the
// notice in place of the advertisement, so the last two flags are not both set.
struct PoorCase {
    const char* name;
    std::int32_t level;
    bool boardFull;
    bool adOffered;
    bool notice;
};

TEST_F(ShopTest, WithoutEnoughCoinsTheShopOffersAnAdvertisementFromLevelTwo) {
    for (const PoorCase& c : {PoorCase{"level 1: click only", 1, false, false, false},
                              PoorCase{"level 2: advertisement", 2, false, true, false},
                              PoorCase{"full board: notice", 2, true, false, true}}) {
        SCOPED_TRACE(c.name);
        // The framework runs these once per test, not once per case. Without a new engine and
        // store, the unit and buy count granted in one case would leak into the next.
        TearDown();
        SetUp();
        BootShop(c.boardFull ? Full("Rapter") : std::vector<std::string>{}, 99, c.level);
        KestrelKit::BaseAds* ads = AddAds();
        const auto before = board->playerNodesInformation;
        shop->OnButtonBuyMeleeUnit();
        // The fake network only keeps the callback, so a set callback means an advertisement was
        // asked for and nothing has been granted yet.
        EXPECT_EQ(static_cast<bool>(ads->callbackRewardvideoDone), c.adOffered);
        EXPECT_EQ(Part("FullSlotImage")->activeSelf(), c.notice);
        EXPECT_EQ(board->playerNodesInformation, before);
        EXPECT_EQ(SaveManager::GetCoin(), 99);
        EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 0);
        if (!c.adOffered) continue;
        ads->callbackRewardvideoDone();  // watched to the reward
        EXPECT_EQ(board->GetPlayerNodeInformation(0), "Dretch");
        EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 1) << "a granted unit raises the price too";
        EXPECT_EQ(SaveManager::GetCoin(), 99);
        EXPECT_EQ(Label("BuyMeleeCoinText"), "200");
        Frames(1);
        boardtest::ExpectBoardInvariants(*board, c.name);
    }
}

TEST_F(ShopTest, AFullBoardKeepsCoinsAndCountsAndShowsTheNoticeAtMostEveryThreeTenths) {
    // Plenty of coins, so only the full board can cause the refusal. The archer button is used
    // because a bought Dretch would merge with one of these.
    BootShop(Full("Dretch"), 5000);
    shop->OnButtonBuyAcherUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 5000);
    EXPECT_EQ(SaveManager::GetAcherBuyTime(), 0);
    platform::GameObject* notice = Part("FullSlotImage");
    ASSERT_TRUE(notice->activeSelf());
    EXPECT_FLOAT_EQ(notice->transform()->localPosition().y, -110);
    Frames(10);  // 0.2 s: rising
    const float risen = notice->transform()->localPosition().y;
    EXPECT_GT(risen, -110);
    shop->OnButtonBuyAcherUnit();  // past the tap filter, inside the notice guard
    // Only 0.2 s have passed since the notice was raised. Raising it again would put it back at
    // -110, so an unchanged height shows that the guard held.
    EXPECT_FLOAT_EQ(notice->transform()->localPosition().y, risen);
    Frames(10);
    shop->OnButtonBuyAcherUnit();  // 0.4 s after the first notice
    EXPECT_FLOAT_EQ(notice->transform()->localPosition().y, -110);
    Frames(60);
    EXPECT_FALSE(notice->activeSelf()) << "the notice hides when it has risen";
    // BootShop empties this list after start-up, so it covers just the three refused presses.
    EXPECT_TRUE(store->commits.empty()) << "nothing was saved";
}

// Fifteen units of different levels: all ten aliens and five soldiers above the RifleMan.
std::vector<std::string> FullOfDifferentLevels() {
    std::vector<std::string> f;
    for (std::int32_t i = 0; i < 10; ++i) f.emplace_back(Stackfront::FindUnit(Stackfront::UnitLine::Melee, i)->spawnCode);
    // Starts at level 1 to leave RifleMan out; levels 1 to 5 fill the five nodes after the ten
    // melee units. No two units match, so only a bought Dretch finds a partner.
    for (std::int32_t i = 1; f.size() < 15; ++i) f.emplace_back(Stackfront::FindUnit(Stackfront::UnitLine::Acher, i)->spawnCode);
    return f;
}

TEST_F(ShopTest, AFullBoardStillSellsAUnitThatMergesAtOnceWithTheLinesShopUnit) {
    BootShop(FullOfDifferentLevels(), 1000);
    ASSERT_EQ(board->GetPlayerNodeInformation(0), "Dretch");
    shop->OnButtonBuyMeleeUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 900);
    EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 1);
    EXPECT_EQ(board->GetPlayerNodeInformation(0), "Rapter") << "the bought Dretch merged into the board's Dretch";
    // The purchase merges one step only: the new Rapter on node 0 does not go on to merge with
    // this one.
    EXPECT_EQ(board->GetPlayerNodeInformation(1), "Rapter");
    EXPECT_TRUE(board->IsAtleastTwoUnitCanMerger()) << "the board can merge again";
    EXPECT_FALSE(Part("FullSlotImage")->activeSelf());
    // Payment, count and merged node share one outermost commit. With separate commits, a stop
    // between them could take the coins without saving the unit.
    ASSERT_EQ(store->commits.size(), 1u);
    for (const char* key : {"coin", "buyMeleeTime", "unitInFloorStatus0"}) EXPECT_EQ(store->commits[0].count(key), 1u) << key;
    Frames(1);
    boardtest::ExpectBoardInvariants(*board, "after a merged purchase");
    EXPECT_EQ(LiveUnitsUnder(board->playerUnitParent.get()), 15);

    // No RifleMan stands on the board: a soldier has nothing to merge with and is refused.
    AfterTapFilter();
    shop->OnButtonBuyAcherUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 900);
    EXPECT_EQ(SaveManager::GetAcherBuyTime(), 0);
    EXPECT_TRUE(Part("FullSlotImage")->activeSelf());
}

TEST_F(ShopTest, AMergedPurchaseThatCannotBeSavedIsUndone) {
    BootShop(FullOfDifferentLevels(), 1000);
    store->failCommits = true;
    shop->OnButtonBuyMeleeUnit();
    store->failCommits = false;
    EXPECT_EQ(SaveManager::GetCoin(), 1000);
    EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 0);
    // The store's rollback restores saved keys only. The model and the scene have already changed
    // by then, so the purchase code must turn the Rapter back into a Dretch itself.
    EXPECT_EQ(board->GetPlayerNodeInformation(0), "Dretch");
    EXPECT_EQ(boardtest::CountContaining(boardtest::Errors(), "could not be saved"), 1);
    Frames(1);
    boardtest::ExpectBoardInvariants(*board, "after a refused merged purchase");
    EXPECT_EQ(LiveUnitsUnder(board->playerUnitParent.get()), 15);
}

TEST_F(ShopTest, CoinsCountAndUnitAreCommittedTogetherOrNotAtAll) {
    BootShop({}, 1000);
    shop->OnButtonBuyMeleeUnit();
    ASSERT_EQ(store->commits.size(), 1u);
    const std::set<std::string> together{"coin", "buyMeleeTime", "unitInFloorStatus0"};
    for (const auto& key : together) EXPECT_EQ(store->commits[0].count(key), 1u) << key;

    // The store refuses the next commit (say the disk is full): the purchase is undone.
    AfterTapFilter();
    store->failCommits = true;
    shop->OnButtonBuyMeleeUnit();
    store->failCommits = false;
    // The first purchase stands: 1000 - 100. The refused one would have taken 200 more, raised the
    // count to 2 and filled node 1.
    EXPECT_EQ(SaveManager::GetCoin(), 900);
    EXPECT_EQ(SaveManager::GetMeleeBuyTime(), 1);
    EXPECT_EQ(board->GetPlayerNodeInformation(1), "");
    EXPECT_EQ(boardtest::CountContaining(boardtest::Errors(), "could not be saved"), 1);
    Frames(1);
    boardtest::ExpectBoardInvariants(*board, "after a refused commit");
    EXPECT_EQ(LiveUnitsUnder(board->playerUnitParent.get()), 1);
}

TEST_F(ShopTest, AnEmptyPriceTableSellsNothing) {
    BootShop({}, 1000);
    // Cleared after boot, so the shop starts normally and meets the empty table at the press. With
    // no row to fall back on, it must stop before it charges or places anything.
    shop->priceTable.dataPrices.clear();
    shop->OnButtonBuyMeleeUnit();
    EXPECT_EQ(SaveManager::GetCoin(), 1000);
    EXPECT_EQ(board->GetUnitCountInFloor(), 0);
    EXPECT_EQ(boardtest::CountContaining(boardtest::Errors(), "price table is empty"), 1);
}

}  // namespace
