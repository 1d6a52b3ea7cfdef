// The victory panel in the real play scene: the multiplier bar's zones, the two ways out and what
// they pay, coins stored before the count-up, advertisements from level 3 and the interstitial on
// the next-level button, the milestones and the rate prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/EffectPoolManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "services/SceneDirectory.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using Stackfront::SaveManager;
using Stackfront::WinPanelManager;

// The level table's win coins of a level (the scene's table, read after boot).
std::int32_t WinCoin(std::int32_t level) {
    const std::int32_t coins = Stackfront::Directory().dataDungeonMgr.get() ? Stackfront::Directory().dataDungeonMgr->GetWinCoinLevel(level) : 0;
    EXPECT_GT(coins, 0) << "level " << level;
    return coins;
}

std::string Text(std::int32_t n) { return Stackfront::StaticFuction::ChangerNumberToText(n); }

TEST(WinPanelZoneTest, ZonesAtTheirBounds) {
    struct Case {
        double x;
        int zone;
    };
    const Case cases[] = {
        {-330, 0},   {-254.71, 0}, {-254.7, 1}, {-152.41, 1}, {-152.4, 2}, {-50.001, 2}, {-50, 3}, {49.999, 3},
        {50, 4},     {149.999, 4}, {150, 5},    {254.69, 5},  {254.7, 6},  {330, 6},
        // The arrow's position is a float: widened to double, 254.7f falls just below the bound
        // and -254.7f and -152.4f just above theirs.
        {static_cast<double>(254.7f), 5}, {static_cast<double>(-254.7f), 1}, {static_cast<double>(-152.4f), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(WinPanelManager::ZoneOf(c.x), c.zone) << "x = " << c.x;
    const std::int32_t multipliers[] = {3, 4, 5, 10, 5, 4, 3};
    for (int z = 0; z < 7; ++z) EXPECT_EQ(WinPanelManager::zoneMultiplier[static_cast<std::size_t>(z)], multipliers[z]);
}

class WinPanelTest : public hudtest::HudTest {
protected:
    // Counts interstitial requests and rewarded shows instead of reaching the advert facade.
    void StandInForAds(bool rewardedLoaded) {
        win->showInterstitial = [this] { ++interstitials; };
        win->isRewardedVideoLoaded = [rewardedLoaded] { return rewardedLoaded; };
        win->showRewardedVideo = [this](std::function<void()> onReward) {
            ++rewardedShows;
            pendingReward = std::move(onReward);
        };
    }
    // Freezes the arrow at x and lets the watcher look at it.
    void ArrowAt(float x) {
        platform::Transform* arrow = win->arrowAds.get();
        platform::tween::Tween::Kill(arrow);
        platform::Vector3 p = arrow->localPosition();
        arrow->SetLocalPosition({x, p.y, p.z});
        win->EvaluateArrow();
    }
    int interstitials = 0, rewardedShows = 0;
    std::function<void()> pendingReward;
};

TEST_F(WinPanelTest, OpensWithTheLevelRewardAndTheArrowInTheFirstZone) {
    Boot(0, 10, {"losingStreak int 3", "adsLosingStreak int 1"});
    ASSERT_EQ(win->powerText.size(), 7u);
    EXPECT_FALSE(win->displayPanel->gameObject()->activeSelf());
    win->ShowWinPanel();
    EXPECT_TRUE(win->displayPanel->gameObject()->activeSelf());
    EXPECT_EQ(win->coinRewardInLevel, WinCoin(0));
    EXPECT_EQ(win->winCoinRewardText->text, "+" + Text(WinCoin(0)));
    EXPECT_EQ(win->currentZone, 0);
    EXPECT_EQ(win->coinRewardByAds, 3 * WinCoin(0));
    EXPECT_EQ(win->winCoinRewardAdsText->text, Text(3 * WinCoin(0)));
    EXPECT_FALSE(hudtest::Shown(win->nextLevelWinButton));
    platform::tween::Tween::Kill(win->arrowAds.get());  // hold the arrow in the first zone
    // A victory ends both losing streaks.
    EXPECT_EQ(SaveManager::GetLosingStreak(), 0);
    EXPECT_EQ(SaveManager::GetAdsLosingStreak(), 0);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(win->powerText[0]->localPosition().y, 25) << "the first label is raised";
    EXPECT_FLOAT_EQ(win->powerText[6]->localPosition().y, 10) << "the last label is lowered";
    Wait(2.8f);
    EXPECT_TRUE(hudtest::Shown(win->nextLevelWinButton)) << "the plain way out shows after 3 s";
}

TEST_F(WinPanelTest, ArrowZonesSetTheMultipliedReward) {
    Boot(2);
    win->ShowWinPanel();
    const std::pair<float, std::int32_t> cases[] = {{-50, 10}, {254.71f, 3}, {-152.39f, 5}, {-200, 4}, {100, 5}, {200, 4}, {-300, 3}};
    for (const auto& [x, multiplier] : cases) {
        ArrowAt(x);
        EXPECT_EQ(win->coinRewardByAds, multiplier * WinCoin(2)) << "x = " << x;
        EXPECT_EQ(win->winCoinRewardAdsText->text, Text(multiplier * WinCoin(2)));
    }
    // The bar moves on by itself: two seconds later the arrow is elsewhere and still counted.
    win->StartAdsCoinArrow();
    Wait(0.9f);
    EXPECT_EQ(win->currentZone, WinPanelManager::ZoneOf(win->arrowAds->localPosition().x));
}

// The plain way out pays the level's reward and moves on; the interstitial comes from level 3 on,
// on the very press that reaches it.
TEST_F(WinPanelTest, NextLevelButtonPaysAdvancesAndAsksForAnInterstitialFromLevel3) {
    struct Case {
        std::int32_t level;
        bool interstitial;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Boot(c.level, 50);
        const std::int32_t reward = WinCoin(c.level);
        StandInForAds(true);
        win->ShowWinPanel();
        Wait(3.1f);
        ASSERT_TRUE(win->nextLevelWinButton->Click());
        EXPECT_EQ(SaveManager::GetCoin(), 50 + reward);
        EXPECT_EQ(SaveManager::GetLevel(), c.level + 1);
        EXPECT_EQ(SaveManager::IsActiveAds(), c.level + 1 >= 3);
        EXPECT_EQ(interstitials, c.interstitial ? 1 : 0);
        EXPECT_FALSE(win->IsOpen());
        EXPECT_FALSE(win->displayPanel->gameObject()->activeSelf());
        EXPECT_EQ(hud->coinText->text, Text(50 + reward));
        EXPECT_EQ(board->battlePhase, Stackfront::UnitManager::BattlePhase::Setup);
        // The next level's set-up screen.
        EXPECT_TRUE(hudtest::Shown(hud->startBattleButton) || c.level + 1 == 1);
        EXPECT_EQ(rewardedShows, 0);
    }
}

// Before advertisements are active the advertisement button pays the multiplied reward at once;
// the coins are in the store before the first coin flies, so stopping the show loses nothing.
TEST_F(WinPanelTest, AdsButtonBeforeLevel3PaysTheMultipliedRewardStoredBeforeTheCountUp) {
    Boot(1, 40);
    StandInForAds(true);
    win->ShowWinPanel();
    ASSERT_EQ(win->currentZone, 0);
    ASSERT_TRUE(win->getAdsLevelWinButton->Click());
    EXPECT_EQ(rewardedShows, 0) << "no advertisement before level 3";
    EXPECT_EQ(SaveManager::GetCoin(), 40 + 3 * WinCoin(1));
    EXPECT_EQ(hud->coinText->text, "40") << "the display still counts up from the old total";
    EXPECT_FALSE(win->getAdsLevelWinButton->interactable);
    EXPECT_FALSE(hudtest::Shown(win->nextLevelWinButton));
    // The bar stops where it is and every label goes down.
    EXPECT_FALSE(win->UpdateCoinWinAdsCorou);
    const float arrowX = win->arrowAds->localPosition().x;
    Wait(0.2f);
    EXPECT_FLOAT_EQ(win->arrowAds->localPosition().x, arrowX);
    for (const auto& label : win->powerText) EXPECT_FLOAT_EQ(label->localPosition().y, 10);
    // A second press (or a late reward) pays nothing more.
    win->OnButtonGetAdsLevelWin();
    EXPECT_EQ(SaveManager::GetCoin(), 40 + 3 * WinCoin(1));
    Wait(1.3f);
    EXPECT_TRUE(win->IsOpen()) << "coins still flying";
    Wait(3.5f);
    EXPECT_FALSE(win->IsOpen());
    EXPECT_EQ(SaveManager::GetLevel(), 2);
    EXPECT_EQ(hud->coinText->text, Text(40 + 3 * WinCoin(1)));
    EXPECT_EQ(interstitials, 0);
}

TEST_F(WinPanelTest, CoinsSurviveAnInterruptedCountUp) {
    Boot(0, 0);
    win->ShowWinPanel();
    ASSERT_TRUE(win->getAdsLevelWinButton->Click());
    Wait(0.4f);
    // The panel's object goes away mid-show (a scene change): its sequences end with it.
    win->gameObject()->SetActive(false);
    Wait(4.0f);
    EXPECT_EQ(SaveManager::GetCoin(), 3 * WinCoin(0));
    EXPECT_EQ(SaveManager::GetLevel(), 1) << "the level is stored with the reward it was paid for";
}

// At the top of the coin range a reward leaves the total there instead of wrapping it negative.
TEST_F(WinPanelTest, RewardsSaturateAtTheTopOfTheCoinRange) {
    for (bool advert : {false, true}) {
        SCOPED_TRACE(advert ? "advert arrow" : "next level");
        Boot(3, INT32_MAX - 5);
        win->ShowWinPanel();
        if (advert) {
            ASSERT_TRUE(win->getAdsLevelWinButton->Click());
        } else {
            Wait(3.1f);
            ASSERT_TRUE(win->nextLevelWinButton->Click());
        }
        EXPECT_EQ(SaveManager::GetCoin(), INT32_MAX);
        EXPECT_EQ(SaveManager::GetLevel(), 4);
    }
}

TEST_F(WinPanelTest, AdsButtonWithAdvertisementsActive) {
    // Nothing loaded: the advertisement-not-available pop-up, the panel as it was.
    Boot(5, 10, {"activeAds int 1"});
    StandInForAds(false);
    win->ShowWinPanel();
    ASSERT_TRUE(win->getAdsLevelWinButton->Click());
    Wait(0.1f);
    EXPECT_NE(hudtest::FindLive(hud, "AdsNotAvailable"), nullptr);
    EXPECT_TRUE(win->IsOpen());
    EXPECT_TRUE(win->getAdsLevelWinButton->interactable);
    EXPECT_EQ(SaveManager::GetCoin(), 10);
    EXPECT_EQ(rewardedShows, 0);

    // Loaded: the reward waits for the advertisement; closing it without a reward changes nothing.
    Boot(5, 10, {"activeAds int 1"});
    StandInForAds(true);
    win->ShowWinPanel();
    ArrowAt(0);
    ASSERT_TRUE(win->getAdsLevelWinButton->Click());
    EXPECT_EQ(rewardedShows, 1);
    EXPECT_EQ(SaveManager::GetCoin(), 10);
    ASSERT_TRUE(pendingReward);
    const std::int32_t reward = win->coinRewardInLevel;
    pendingReward();
    EXPECT_EQ(SaveManager::GetCoin(), 10 + 10 * reward);
    Wait(5.0f);
    EXPECT_EQ(SaveManager::GetLevel(), 6);
    EXPECT_EQ(interstitials, 0) << "no interstitial after a rewarded advertisement";
}

TEST_F(WinPanelTest, ALateRewardAfterTheNextLevelButtonPaysNothing) {
    Boot(5, 0, {"activeAds int 1"});
    StandInForAds(true);
    win->ShowWinPanel();
    ASSERT_TRUE(win->getAdsLevelWinButton->Click());
    Wait(3.1f);
    ASSERT_TRUE(win->nextLevelWinButton->Click());
    const std::int32_t paid = SaveManager::GetCoin();
    ASSERT_TRUE(pendingReward);
    pendingReward();
    Wait(5.0f);
    EXPECT_EQ(SaveManager::GetCoin(), paid);
    EXPECT_EQ(SaveManager::GetLevel(), 6);
}

TEST_F(WinPanelTest, MilestonesOfTheNewLevel) {
    struct Case {
        std::int32_t from;
        bool skillButton, rate, rated;
    };
    const Case cases[] = {{20, true, false, false}, {41, false, true, false}, {41, false, false, true}, {61, false, true, false}, {42, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from level " + std::to_string(c.from) + (c.rated ? " rated" : ""));
        Boot(c.from, 0, c.rated ? std::vector<std::string>{"ConductRated int 1"} : std::vector<std::string>{});
        StandInForAds(true);
        int skillButton = 0, rate = 0, maps = 0, levelPanel = 0;
        win->unlockSkillButton = [&] { ++skillButton; };
        win->showRatePrompt = [&] { ++rate; };
        win->tryChangerMap = [&] { ++maps; };
        win->setLevelPanel = [&] { ++levelPanel; };
        win->ShowWinPanel();
        Wait(3.1f);
        ASSERT_TRUE(win->nextLevelWinButton->Click());
        EXPECT_EQ(skillButton, c.skillButton ? 1 : 0);
        EXPECT_EQ(rate, c.rate ? 1 : 0);
        EXPECT_EQ(maps, 1);
        EXPECT_EQ(levelPanel, 1);
        EXPECT_EQ(hudtest::Shown(hud->skillPanelButton), c.from + 1 >= 21);
    }
}

// The clean-up of the new level, on the scene's own debris and hint pools: every eighth level
// clears idle debris down to 20 pieces and does nothing else (so 56, a multiple of both, only
// clears debris); otherwise every seventh trims the idle merge hints to two.
TEST_F(WinPanelTest, CleanUpOfTheNewLevel) {
    Boot(30);
    Stackfront::PlasticPartsManager* debris = Stackfront::Directory().plasticPartsManager.get();
    Stackfront::EffectPoolManager* pools = Stackfront::Directory().effectPoolManager.get();
    ASSERT_NE(debris, nullptr);
    ASSERT_NE(pools, nullptr);
    ASSERT_FALSE(debris->plasticPrefabs.empty());
    win->unlockSkillButton = [] {};
    struct Case {
        std::int32_t level;
        std::int32_t debrisLeft;
        std::size_t hintsLeft;
    };
    const Case cases[] = {{7, 30, 2}, {8, 20, 5}, {13, 30, 5}, {14, 30, 2}, {16, 20, 5},
                          {49, 30, 2}, {55, 30, 5}, {56, 20, 5}, {112, 20, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        while (debris->IdleCount() < 30) {
            platform::GameObject* piece = platform::Instantiate(debris->plasticPrefabs[0].get(), debris->transform());
            piece->SetActive(false);
            debris->plasticParts.emplace_back(piece->GetComponent<platform::Rigidbody>());
        }
        std::vector<platform::ParticleSystem*> hints;
        for (int i = 0; i < 5; ++i) hints.push_back(pools->GetMergerSuggestPool());
        for (auto* h : hints) pools->ReturnMergerSuggestPool(h);
        ASSERT_EQ(pools->mergerSuggestStack.stack.Count(), 5u);
        SaveManager::SetLevel(c.level);
        win->CheckLevelMarks();
        Exec("frames 1");
        EXPECT_EQ(debris->IdleCount(), c.debrisLeft);
        EXPECT_EQ(pools->mergerSuggestStack.stack.Count(), c.hintsLeft);
    }
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(WinPanelTest, NextLevelBringsTheNextFormation) {
    Boot(0);
    auto onBoard = [&] {
        std::vector<std::string> out;
        for (const auto& e : board->enemyInFloor)
            if (e && !e->gameObject()->pendingDestroy()) out.push_back(e->spawnCode);
        std::sort(out.begin(), out.end());
        return out;
    };
    auto inTable = [](std::int32_t level) {
        std::vector<std::string> out;
        for (const auto& entry : Stackfront::Directory().dataDungeonMgr->GetEnemysLevel(level)) out.push_back(entry.first);
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(onBoard(), inTable(0));
    for (std::int32_t next = 1; next <= 3; ++next) {
        SCOPED_TRACE("level " + std::to_string(next));
        win->ShowWinPanel();
        Wait(3.1f);
        ASSERT_TRUE(win->nextLevelWinButton->Click());
        Wait(0.1f);
        EXPECT_EQ(onBoard(), inTable(next));
    }
    EXPECT_TRUE(hudtest::Errors().empty());
}

}  // namespace
