// The defeat panel in the real play scene: the consolation by losing streak and network, the
// advertisement reward by advertisement streak, the streaks themselves, coins stored before the
// count-up, the interstitial after a replay and the replayed board.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/UnitShop.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "foundation/TimeManager.h"
#include "platform/device/Device.h"
#include "services/SceneDirectory.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using Stackfront::LosePanelManager;
using Stackfront::SaveManager;

// The level table's consolation base of a level (the scene's table, read after boot).
std::int32_t LostCoin(std::int32_t level) {
    const std::int32_t coins = Stackfront::Directory().dataDungeonMgr.get() ? Stackfront::Directory().dataDungeonMgr->GetLostCoinLevel(level) : 0;
    EXPECT_GT(coins, 0) << "level " << level;
    return coins;
}

std::string Text(std::int32_t n) { return Stackfront::StaticFuction::ChangerNumberToText(n); }

TEST(LosePanelRuleTest, MultipliersByStreakAndNetwork) {
    struct Case {
        std::int32_t streak;
        bool network;
        std::int32_t multiplier;
    };
    const Case cases[] = {{1, true, 2}, {2, true, 3}, {3, true, 5}, {1, false, 2}, {2, false, 2}, {3, false, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(LosePanelManager::ReplayMultiplier(c.streak, c.network), c.multiplier) << c.streak << (c.network ? "" : " offline");
    EXPECT_EQ(LosePanelManager::AdsMultiplier(0), 10);
    EXPECT_EQ(LosePanelManager::AdsMultiplier(1), 20);
}

class LosePanelTest : public hudtest::HudTest {
protected:
    void TearDown() override {
        platform::Device::SetNetworkReachable(true);
        hudtest::HudTest::TearDown();
    }
    void StandInForAds(bool rewardedLoaded) {
        lose->showInterstitial = [this] {
            ++interstitials;
            lastTimeAtInterstitial = Stackfront::TimeManager::lastTimeShowInter;
        };
        lose->isRewardedVideoLoaded = [rewardedLoaded] { return rewardedLoaded; };
        lose->showRewardedVideo = [this](std::function<void()> onReward) {
            ++rewardedShows;
            pendingReward = std::move(onReward);
        };
    }
    // Opens the panel, waits for the replay button and presses it.
    void LoseAndReplay() {
        lose->ShowLosePanel();
        Wait(3.1f);
        ASSERT_TRUE(hudtest::Shown(lose->replayLevelLoseButton));
        ASSERT_TRUE(lose->replayLevelLoseButton->Click());
    }
    int interstitials = 0, rewardedShows = 0;
    float lastTimeAtInterstitial = 0;
    std::function<void()> pendingReward;
};

// Defeats in a row: 2, 3, then 5 times the base, staying at 5; the label always shows the base.
TEST_F(LosePanelTest, ReplayPaysMoreWithEveryDefeatInARow) {
    Boot(0, 0);
    const std::int32_t expectedPay[] = {2, 3, 5, 5};
    std::int32_t coins = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("defeat " + std::to_string(i + 1));
        lose->ShowLosePanel();
        EXPECT_EQ(SaveManager::GetLosingStreak(), std::min(i + 1, 3));
        EXPECT_EQ(lose->lostCoinRewardText->text, "+" + Text(LostCoin(0)));
        EXPECT_EQ(lose->powerCoinLoseText->text, "x10");
        EXPECT_EQ(lose->lostCoinRewardAdsText->text, Text(10 * LostCoin(0)));
        EXPECT_FALSE(hudtest::Shown(lose->replayLevelLoseButton));
        Wait(3.1f);
        ASSERT_TRUE(lose->replayLevelLoseButton->Click());
        coins += expectedPay[i] * LostCoin(0);
        EXPECT_EQ(SaveManager::GetCoin(), coins);
        EXPECT_EQ(SaveManager::GetLevel(), 0) << "a replay keeps the level";
        EXPECT_FALSE(lose->IsOpen());
    }
    EXPECT_EQ(interstitials, 0) << "advertisements are not active yet";
}

// At the top of the coin range a defeat's reward leaves the total there instead of wrapping it
// negative (2147483647 + 338 once became -2147483309).
TEST_F(LosePanelTest, RewardsSaturateAtTheTopOfTheCoinRange) {
    Boot(0, INT32_MAX);
    LoseAndReplay();
    EXPECT_EQ(SaveManager::GetCoin(), INT32_MAX);
    lose->ShowLosePanel();
    ASSERT_TRUE(lose->getAdsLevelLoseButton->Click());
    EXPECT_EQ(SaveManager::GetCoin(), INT32_MAX);
    EXPECT_EQ(SaveManager::GetAdsLosingStreak(), 1) << "the streak is stored with the reward";
}

TEST_F(LosePanelTest, OfflineTheConsolationIsTwiceTheBase) {
    Boot(5, 0, {"losingStreak int 1"});
    platform::Device::SetNetworkReachable(false);
    LoseAndReplay();
    EXPECT_EQ(SaveManager::GetLosingStreak(), 2);
    EXPECT_EQ(SaveManager::GetCoin(), 2 * LostCoin(5));
}

// One advertisement reward after a defeat turns every later defeat's offer into x20 until a win.
TEST_F(LosePanelTest, AdvertisementStreakAndItsResetByAVictory) {
    Boot(5, 100, {"activeAds int 1"});
    StandInForAds(true);
    lose->ShowLosePanel();
    EXPECT_EQ(lose->coinRewardByAds, 10 * LostCoin(5));
    ASSERT_TRUE(lose->getAdsLevelLoseButton->Click());
    ASSERT_TRUE(pendingReward);
    pendingReward();
    EXPECT_EQ(SaveManager::GetCoin(), 100 + 10 * LostCoin(5)) << "stored before the coins fly";
    EXPECT_EQ(hud->coinText->text, "100");
    EXPECT_EQ(SaveManager::GetAdsLosingStreak(), 1);
    Wait(4.5f);
    EXPECT_FALSE(lose->IsOpen());
    EXPECT_EQ(hud->coinText->text, Text(100 + 10 * LostCoin(5)));
    EXPECT_EQ(interstitials, 0) << "no interstitial after a rewarded advertisement";

    for (int defeat = 0; defeat < 2; ++defeat) {
        lose->ShowLosePanel();
        EXPECT_EQ(lose->powerCoinLoseText->text, "x20");
        EXPECT_EQ(lose->coinRewardByAds, 20 * LostCoin(5));
        ASSERT_TRUE(lose->getAdsLevelLoseButton->Click());
        pendingReward();
        EXPECT_EQ(SaveManager::GetAdsLosingStreak(), 1) << "the streak stays at 1";
        Wait(4.5f);
    }

    win->ShowWinPanel();
    win->HideWinPanel();
    EXPECT_EQ(SaveManager::GetLosingStreak(), 0);
    EXPECT_EQ(SaveManager::GetAdsLosingStreak(), 0);
    lose->ShowLosePanel();
    EXPECT_EQ(lose->powerCoinLoseText->text, "x10");
    EXPECT_EQ(lose->coinRewardInLevel, 2 * LostCoin(5));
}

TEST_F(LosePanelTest, AdsButtonWithoutAdvertisementsOrWithoutFill) {
    // Not active yet: paid at once, no advertisement.
    Boot(1, 0);
    StandInForAds(true);
    lose->ShowLosePanel();
    ASSERT_TRUE(lose->getAdsLevelLoseButton->Click());
    EXPECT_EQ(rewardedShows, 0);
    EXPECT_EQ(SaveManager::GetCoin(), lose->coinRewardByAds);
    EXPECT_FALSE(lose->getAdsLevelLoseButton->interactable);

    // Active but nothing loaded: the pop-up, the panel stays, nothing paid.
    Boot(5, 0, {"activeAds int 1"});
    StandInForAds(false);
    lose->ShowLosePanel();
    ASSERT_TRUE(lose->getAdsLevelLoseButton->Click());
    Wait(0.1f);
    EXPECT_NE(hudtest::FindLive(hud, "AdsNotAvailable"), nullptr);
    EXPECT_TRUE(lose->IsOpen());
    EXPECT_EQ(SaveManager::GetCoin(), 0);
}

// From the second defeat in a row the replay's interstitial skips the facade's spacing.
TEST_F(LosePanelTest, ReplayInterstitialFromLevel3AndItsSpacing) {
    struct Case {
        std::int32_t streakBefore;
        bool spacingSkipped;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE("streak before " + std::to_string(c.streakBefore));
        Boot(5, 0, {"activeAds int 1", "losingStreak int " + std::to_string(c.streakBefore)});
        StandInForAds(true);
        interstitials = 0;
        Stackfront::TimeManager::lastTimeShowInter = 12.5f;
        LoseAndReplay();
        EXPECT_EQ(interstitials, 1);
        EXPECT_FLOAT_EQ(lastTimeAtInterstitial, c.spacingSkipped ? -2147483648.0f : 12.5f);
    }
}

TEST_F(LosePanelTest, ReplayBringsTheSameFormationsBackAtFullHealth) {
    Boot(0, 0);
    Exec("tap //StartBattleButton");  // on level 1 the tutorial offers the start button's copy
    ASSERT_EQ(Exec("state").value("battle", ""), "running");
    Wait(0.2f);
    // The battle has worn both sides down.
    std::vector<std::string> enemies;
    for (auto& e : board->enemyInFloor)
        if (e) {
            enemies.push_back(e->spawnCode);
            e->currenHeal = 1;
        }
    ASSERT_FALSE(enemies.empty());
    Stackfront::UnitBase* player = board->GetPlayerInFloor(0);
    ASSERT_NE(player, nullptr);
    player->currenHeal = 1;
    lose->ShowLosePanel();
    Wait(3.1f);
    ASSERT_TRUE(lose->replayLevelLoseButton->Click());
    EXPECT_EQ(board->battlePhase, Stackfront::UnitManager::BattlePhase::Setup);
    std::vector<std::string> after;
    for (auto& e : board->enemyInFloor)
        if (e) {
            after.push_back(e->spawnCode);
            EXPECT_EQ(e->currenHeal, e->maxHeal) << e->spawnCode;
        }
    EXPECT_EQ(after, enemies) << "the same formation, not the next level's";
    EXPECT_EQ(player->currenHeal, player->maxHeal);
    // Level 0's replay belongs to the tutorial: the melee shop's copy is offered (the start comes
    // after the purchase), nothing that comes later.
    platform::GameObject* buy = session.engine().Find("//BuyMeleeUnitButton");
    EXPECT_TRUE(buy && buy->activeInHierarchy());
    EXPECT_FALSE(hudtest::Shown(hud->startBattleButton));
    EXPECT_FALSE(hudtest::Shown(hud->bagButton));
    EXPECT_TRUE(hudtest::Errors().empty());
}

}  // namespace
