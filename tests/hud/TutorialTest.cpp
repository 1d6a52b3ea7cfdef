// The guided first levels on the real play scene: what each stored state offers (the copy on the
// overlay, the hidden buttons, the locks), the level-0 purchase and start, the level-1 purchase,
// drag hand and merge, the way on when level 1 has no two "Dretch" to merge, the end of the
// tutorial, and restarts in the middle of a step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/UnitShop.h"
#include "foundation/SaveManager.h"
#include "hud/FakeUI.h"
#include "hud/UnlockFunctionManger.h"
#include "platform/ui/Button.h"
#include "services/SceneDirectory.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using hudtest::Shown;
using Stackfront::FakeUI;
using Stackfront::UnlockFunctionManger;

// A player already set up, with the starting "RifleMan" on node 0 and these extra prefs.
std::vector<std::string> SetUpPlayer(std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"SetUpFirstTime int 1", "unitInFloorStatus0 string RifleMan"});
    return extra;
}

class TutorialTest : public hudtest::HudTest {
protected:
    // The real button whose copy the overlay shows, or "" without an overlay.
    std::string Fake() const {
        FakeUI* overlay = Stackfront::Directory().fakeUI.get();
        if (!overlay || overlay->gameObject()->pendingDestroy() || !overlay->fakeButton()) return "";
        return overlay->fakeName();
    }
    Stackfront::UnitShop* Shop() const { return hud->unitShop.get(); }
    bool MeleeInteractable() const { return Shop()->buyMeleeUnitButton->interactable; }
    UnlockFunctionManger* Guide() const { return Stackfront::Directory().unlockFunctionManger.get(); }
    std::vector<std::string> Board() const {
        std::vector<std::string> out;
        for (int i = 0; i < 15; ++i) out.push_back(board->GetPlayerNodeInformation(i));
        return out;
    }
    int Count(const std::string& code) const {
        int n = 0;
        for (const auto& c : Board()) n += c == code;
        return n;
    }
    std::string BattlePhase() { return Exec("state").value("battle", ""); }
    // Restarts the game on the same store, as a player closing and opening the app.
    void Restart() {
        Exec("boot play");
        hud = Stackfront::Directory().uiManager.get();
        board = Stackfront::Directory().unitManager.get();
        ASSERT_NE(hud, nullptr);
    }
    // The hand's fingertip sits 80 right and 80 down from the anchor it points at.
    bool HandAt(const char* anchor) const {
        platform::Transform* a = anchor == std::string("start") ? Guide()->handPositionInStartBt.get() : Guide()->handPositionInBuyAlienBt.get();
        const platform::Vector3 p = Guide()->handPosition(), q = a->position();
        return Guide()->handShown() && std::abs(p.x - q.x - 80) < 0.5f && std::abs(p.y - q.y + 80) < 0.5f;
    }
};

// What the first levels offer, worked out from the store alone.
TEST_F(TutorialTest, EachStoredStateGetsItsStep) {
    struct Case {
        const char* what;
        std::int32_t level, coins;
        std::vector<std::string> prefs;  // over a set-up player
        const char* fake;  // "" = no overlay
        bool start, melee, archer, tools, inTutorial, lockMove, lockAbove;
    };
    const Case cases[] = {
        {"new player without coins", 0, 0, {}, "StartBattleButton", false, false, false, false, true, true, false},
        {"level 0 with coins and one unit", 0, 500, {}, "BuyMeleeUnitButton", false, false, false, false, true, true, false},
        {"level 0 with two units", 0, 500, {"unitInFloorStatus1 string Dretch"}, "StartBattleButton", false, false, false, false, true, true, false},
        {"level 1, one Dretch to merge with", 1, 500, {"unitInFloorStatus1 string Dretch"}, "BuyMeleeUnitButton", false, false, false, false, true, false, true},
        {"level 1, Rapter already unlocked", 1, 500, {"meleeUnitUnlock1 int 1"}, "", true, true, false, false, true, false, true},
        {"level 1 with three units", 1, 500, {"unitInFloorStatus1 string Dretch", "unitInFloorStatus2 string Dretch"}, "", true, true, false, false, true, false, true},
        {"level 2: the tutorial is over", 2, 500, {}, "", true, true, true, true, false, false, false},
        {"a later level", 7, 500, {}, "", true, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(c.level, c.coins, SetUpPlayer(c.prefs));
        EXPECT_TRUE(bootErrors.empty()) << bootErrors.front();
        EXPECT_EQ(Fake(), c.fake);
        EXPECT_EQ(Shown(hud->startBattleButton), c.start);
        EXPECT_EQ(Shown(Shop()->buyMeleeUnitButton), c.melee);
        EXPECT_EQ(Shown(Shop()->buyAcherUnitButton), c.archer);
        if (c.level <= 2) {
            EXPECT_EQ(Shown(hud->autoMergerButton), c.tools);
            EXPECT_EQ(Shown(hud->bagButton), c.tools);
        }
        EXPECT_EQ(hud->inTutorial, c.inTutorial);
        EXPECT_EQ(hud->lockMoveCharacter, c.lockMove);
        EXPECT_EQ(hud->lockAboveButton, c.lockAbove);
        // The hand points at whatever copy is offered, and is away otherwise.
        if (std::string(c.fake) == "StartBattleButton") EXPECT_TRUE(HandAt("start"));
        else if (std::string(c.fake) == "BuyMeleeUnitButton") EXPECT_TRUE(HandAt("buy"));
        else EXPECT_FALSE(Guide()->handShown());
    }
}

// A new player can only start: the overlay takes every other tap and units do not move.
TEST_F(TutorialTest, NewPlayerCanOnlyPressTheStartCopy) {
    Boot(0, 0);
    ASSERT_EQ(Fake(), "StartBattleButton");
    Exec("drag 0 5");
    EXPECT_EQ(board->GetPlayerNodeInformation(0), "RifleMan");
    EXPECT_EQ(board->GetPlayerNodeInformation(5), "");
    Exec("tap //OpenCardPanelButton");
    EXPECT_EQ(hudtest::FindLive(hud, "CardPanel"), nullptr) << "the blocker takes the tap";
    Exec("tap //StartBattleButton");
    EXPECT_EQ(BattlePhase(), "running");
    EXPECT_EQ(Fake(), "");
    EXPECT_FALSE(Guide()->handShown());
    EXPECT_TRUE(hudtest::Errors().empty());
}

// Losing level 0 pays coins; the replay hides start and archer, offers the purchase, then the
// start; the start press unlocks the melee shop again.
TEST_F(TutorialTest, LosingTheFirstLevelOffersThePurchaseThenTheStart) {
    Boot(0, 0);
    Exec("tap //StartBattleButton");
    Exec("panel lose");
    Wait(3.1f);
    Exec("tap //ReplayLostLevelButton");
    ASSERT_GT(Stackfront::SaveManager::GetCoin(), 0);
    EXPECT_EQ(Fake(), "BuyMeleeUnitButton");
    EXPECT_FALSE(Shown(hud->startBattleButton));
    EXPECT_FALSE(Shown(Shop()->buyAcherUnitButton));
    EXPECT_FALSE(MeleeInteractable());
    EXPECT_TRUE(HandAt("buy"));
    const std::int32_t coins = Stackfront::SaveManager::GetCoin();

    Exec("tap //BuyMeleeUnitButton");
    EXPECT_EQ(Count("Dretch"), 1);
    EXPECT_LT(Stackfront::SaveManager::GetCoin(), coins);
    EXPECT_EQ(Fake(), "StartBattleButton");
    EXPECT_TRUE(HandAt("start"));
    EXPECT_FALSE(MeleeInteractable()) << "locked until the start press";
    EXPECT_TRUE(Shown(Shop()->buyMeleeUnitButton));
    Exec("tap //StartBattleButton");
    EXPECT_EQ(BattlePhase(), "running");
    EXPECT_TRUE(MeleeInteractable());
    // The callback took itself off the start button: a later press leaves a locked shop alone.
    Shop()->buyMeleeUnitButton->interactable = false;
    hud->startBattleButton->onClick.Invoke();
    EXPECT_FALSE(MeleeInteractable());
}

// Level 1 with one "Dretch": the purchase makes two, the hand slides from one to the other, the
// merge brings the start copy.
TEST_F(TutorialTest, LevelOneMergeLessonWithADretchOnTheBoard) {
    Boot(1, 1000, SetUpPlayer({"unitInFloorStatus1 string Dretch"}));
    Exec("tap //BuyMeleeUnitButton");
    ASSERT_EQ(Count("Dretch"), 2);
    EXPECT_EQ(Fake(), "");
    EXPECT_TRUE(Guide()->handShuttling());
    EXPECT_FALSE(MeleeInteractable());
    EXPECT_FALSE(Shown(hud->startBattleButton));
    // The hand travels between the two units' screen points.
    const platform::Vector3 first = Guide()->handPosition();
    Wait(0.6f);
    EXPECT_GT(std::abs(Guide()->handPosition().x - first.x) + std::abs(Guide()->handPosition().y - first.y), 20.0f);

    Exec("drag 1 0");  // node 0 holds the RifleMan: a swap, no merge yet
    Exec("drag 0 2");
    ASSERT_EQ(board->GetPlayerNodeInformation(2), "Rapter");
    EXPECT_TRUE(Stackfront::SaveManager::IsMeleeUnitUnlock(1));
    EXPECT_EQ(Fake(), "StartBattleButton");
    EXPECT_FALSE(Guide()->handShuttling());
    EXPECT_TRUE(HandAt("start"));
    // The unlock announcement may cover it; the copy itself leads on and unlocks the shop.
    ASSERT_TRUE(Stackfront::Directory().fakeUI->fakeButton()->GetComponent<platform::Button>()->Click());
    EXPECT_EQ(BattlePhase(), "running");
    EXPECT_TRUE(MeleeInteractable());
}

// Level 1 without a "Dretch" (a new player who won level 0 with the starting unit): the purchase
// makes one, and the player must still be able to go on.
TEST_F(TutorialTest, LevelOneWithoutADretchIsNeverStuck) {
    struct Case {
        const char* what;
        std::int32_t coins;
        int dretchAfterFirst;
        const char* then;  // the copy offered after the first purchase
    };
    // The first two units cost 100 and 102 (price table rows 0 and 1).
    const Case cases[] = {
        {"coins for two: the purchase is offered again", 1000, 1, "BuyMeleeUnitButton"},
        {"coins for one only: the level is played as it stands", 150, 1, "StartBattleButton"},
        {"not even one: the purchase fails and the start is offered", 50, 0, "StartBattleButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(1, c.coins);
        ASSERT_EQ(Fake(), "BuyMeleeUnitButton");
        Exec("tap //BuyMeleeUnitButton");
        EXPECT_EQ(Count("Dretch"), c.dretchAfterFirst);
        EXPECT_EQ(Fake(), c.then);
        if (std::string(c.then) == "BuyMeleeUnitButton") {
            EXPECT_TRUE(HandAt("buy"));
            Wait(0.3f);  // past the shop's tap filter
            Exec("tap //BuyMeleeUnitButton");
            EXPECT_EQ(Count("Dretch"), 2);
            EXPECT_TRUE(Guide()->handShuttling());
        } else {
            EXPECT_TRUE(HandAt("start"));
            EXPECT_TRUE(MeleeInteractable()) << "nothing stays locked";
            Exec("tap //StartBattleButton");
            EXPECT_EQ(BattlePhase(), "running");
        }
    }
}

// Winning ends a step: level 0 leads to the purchase lesson, level 1 to the free game.
TEST_F(TutorialTest, WinningMovesToTheNextStep) {
    Boot(0, 0);
    Exec("tap //StartBattleButton");
    Exec("panel win");
    Wait(3.2f);
    Exec("tap //NextLevelWinButton");
    ASSERT_EQ(Stackfront::SaveManager::GetLevel(), 1);
    EXPECT_EQ(Fake(), "BuyMeleeUnitButton");
    EXPECT_FALSE(Shown(hud->startBattleButton));
    EXPECT_FALSE(hud->lockMoveCharacter);

    Boot(1, 0, SetUpPlayer({"meleeUnitUnlock1 int 1"}));
    Shop()->buyMeleeUnitButton->interactable = false;  // as the merge lesson leaves it
    Exec("tap //StartBattleButton");
    Exec("panel win");
    Wait(3.2f);
    Exec("tap //NextLevelWinButton");
    ASSERT_EQ(Stackfront::SaveManager::GetLevel(), 2);
    EXPECT_FALSE(hud->inTutorial);
    EXPECT_FALSE(hud->lockAboveButton);
    EXPECT_EQ(Fake(), "");
    for (auto* b : {&hud->startBattleButton, &hud->autoMergerButton, &hud->bagButton, &Shop()->buyMeleeUnitButton, &Shop()->buyAcherUnitButton})
        EXPECT_TRUE(Shown(*b)) << (*b)->gameObject()->name;
    EXPECT_TRUE(MeleeInteractable());
}

// A restart re-derives the step from the store: nothing bought is lost and the player can go on.
TEST_F(TutorialTest, RestartInTheMiddleResumes) {
    // Level 1, after the first of two purchases.
    Boot(1, 1000);
    Exec("tap //BuyMeleeUnitButton");
    const std::int32_t coins = Stackfront::SaveManager::GetCoin();
    Restart();
    EXPECT_EQ(Count("Dretch"), 1);
    EXPECT_EQ(Stackfront::SaveManager::GetCoin(), coins);
    EXPECT_EQ(Fake(), "BuyMeleeUnitButton");
    Exec("tap //BuyMeleeUnitButton");
    EXPECT_EQ(Count("Dretch"), 2);

    // During the drag lesson: three units, so the start shows and the merge still counts.
    Restart();
    EXPECT_EQ(Fake(), "");
    EXPECT_TRUE(Shown(hud->startBattleButton));
    EXPECT_TRUE(MeleeInteractable());
    Exec("drag 1 2");
    EXPECT_EQ(board->GetPlayerNodeInformation(2), "Rapter");
    EXPECT_EQ(Fake(), "StartBattleButton");

    // Level 0 after the purchase, before the start.
    Boot(0, 500);
    Exec("tap //BuyMeleeUnitButton");
    ASSERT_EQ(Count("Dretch"), 1);
    Restart();
    EXPECT_EQ(Fake(), "StartBattleButton");
    EXPECT_EQ(Count("Dretch"), 1);
    EXPECT_TRUE(MeleeInteractable());
}

}  // namespace
