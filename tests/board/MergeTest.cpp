// Swapping and merging units on the board, first-time unlocks and the animated auto-merge.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "foundation/TimeManager.h"
#include "services/AdsMgr.h"
#include "services/BaseAds.h"
#include "platform/tween/Tween.h"
#include "services/SceneDirectory.h"

namespace {

using boardtest::BoardTest;
using boardtest::Errors;
using boardtest::ExpectBoardInvariants;
using Stackfront::SaveManager;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

// Records what the board asks of the game around it.
struct Recorder {
    std::vector<std::string> unlockPanels, cardNotices;
    int blocks = 0, unlocks = 0, buySounds = 0, mergeEffects = 0, interstitials = 0, tutorialSteps = 0;
    // Read when the board asks, so a test can change them between two merges.
    bool interstitialLoaded = true, tutorialRunning = false;
    // Replaces each handler with one that holds this recorder's address. The recorder must live as
    // long as the board may call it, or another one must be plugged in first.
    void Plug(UnitManager& b) {
        b.events.showNewCharacterUnlock = [this](const std::string& c) { unlockPanels.push_back(c); };
        b.events.turnOnCardNotice = [this](const std::string& c) { cardNotices.push_back(c); };
        b.events.blockMerger = [this] { ++blocks; };
        b.events.unlockMerger = [this] { ++unlocks; };
        b.events.playBuySound = [this] { ++buySounds; };
        b.events.createMergerEffect = [this](platform::Vector3) { ++mergeEffects; };
        b.events.isInterstitialLoaded = [this] { return interstitialLoaded; };
        b.events.showInterstitial = [this] { ++interstitials; };
        b.events.isTutorialRunning = [this] { return tutorialRunning; };
        b.events.mergerCompleteInTutorial = [this] { ++tutorialSteps; };
    }
};

class MergeTest : public BoardTest {
protected:
    // The formation is saved before Boot so that the board loads it while starting. The recorder
    // is plugged in afterwards, so it does not see events from the start-up.
    UnitManager* BootWith(const std::vector<std::string>& codes) {
        SaveFormation(codes);
        UnitManager* b = Boot();
        rec.Plug(*b);
        return b;
    }
    // Runs frames until the auto-merge jump has landed.
    void FinishJump() {
        // The limit of 40 ticks, 0.8 s, makes a jump that never lands fail the test instead of
        // hanging it. The tick after the loop lets objects destroyed by the landing go away.
        for (int i = 0; i < 40 && board->isMergingAuto(); ++i) engine->Tick(0.02f);
        engine->Tick(0.02f);
    }
    Recorder rec;
};

TEST_F(MergeTest, SwapMovesUnitsAndCodesAndSavesBothSlots) {
    UnitManager* b = BootWith({"Dretch", "", "Tank"});
    UnitBase* dretch = b->GetPlayerInFloor(0);
    UnitBase* tank = b->GetPlayerInFloor(2);
    b->ConvertTwoUnit(0, 2);
    EXPECT_EQ(b->GetPlayerInFloor(2), dretch);
    EXPECT_EQ(b->GetPlayerInFloor(0), tank);
    // The unit's home position moves along with its slot.
    EXPECT_EQ(dretch->startPosition.x, b->GetPlayerNodePosition(2).x);
    ExpectBoardInvariants(*b, "swap two units");
    // The Dretch now stands on node 2, so this moves it to node 1 and leaves node 2 with an empty
    // code.
    b->ConvertTwoUnit(2, 1);  // onto an empty node
    EXPECT_EQ(b->GetPlayerInFloor(1), dretch);
    EXPECT_EQ(b->GetPlayerNodeInformation(2), "");
    ExpectBoardInvariants(*b, "swap onto an empty node");
    // An index beyond the nodes is logged as an error rather than used.
    b->ConvertTwoUnit(0, 99);
    EXPECT_EQ(boardtest::CountContaining(Errors(), "no player node 99"), 1);
}

TEST_F(MergeTest, MergeTableOfPairs) {
    // The last two fields are the pool sizes expected after the merge. Both merged units go back
    // to a pool when they are Dretch or RifleMan, hence 2; the other codes leave both pools at 0.
    struct Case {
        std::string code, result;
        std::size_t dretchPool, rifleManPool;
    };
    const std::vector<Case> cases = {
        {"Dretch", "Rapter", 2, 0},
        {"RifleMan", "FlameThrower", 0, 2},
        {"AlienTerminator", "RedWarlord", 0, 0},
        {"RedWarlord", "XenomorphRex", 0, 0},
        {"BladeWolf", "MechanicalDino", 0, 0},
        {"SuperTytant", "AlienQueen", 0, 0},
    };
    UnitManager* b = BootWith({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // One board serves all the cases, so the pools and all fifteen slots are emptied first.
        // Otherwise the counts below would include units from the case before.
        b->dretchPool.clear();
        b->rifleManPool.clear();
        for (int i = 0; i < 15; ++i) b->RemovePlayerUnit(i);
        b->AddPlayerUnit(c.code, 4);
        b->AddPlayerUnit(c.code, 11);
        // The first node gives up its unit and the result appears on the second: node 4 becomes
        // empty and node 11 gets the next code.
        b->MergerTwoUnit(4, 11);
        engine->Tick(0.02f);
        EXPECT_EQ(b->GetPlayerNodeInformation(4), "");
        EXPECT_EQ(b->GetPlayerNodeInformation(11), c.result);
        ASSERT_NE(b->GetPlayerInFloor(11), nullptr);
        EXPECT_EQ(b->GetPlayerInFloor(11)->spawnCode, c.result);
        EXPECT_EQ(b->dretchPool.size(), c.dretchPool);
        EXPECT_EQ(b->rifleManPool.size(), c.rifleManPool);
        // Only the merged unit counts as live; the two that went into a pool do not.
        EXPECT_EQ(boardtest::BoardTest::LiveUnitsUnder(b->playerUnitParent.get()), 1);
        ExpectBoardInvariants(*b, c.code);
    }
}

TEST_F(MergeTest, TopCodesAreNotMergeCandidatesAndStayPut) {
    // Each code appears twice, so a refusal comes from its being the top of its line and not from
    // a missing partner.
    UnitManager* b = BootWith({"XenomorphRex", "XenomorphRex", "MechanicalDino", "MechanicalDino"});
    EXPECT_FALSE(b->CheckUnitHasNotReachedMaximumLevel(0));
    EXPECT_FALSE(b->CheckUnitHasNotReachedMaximumLevel(2));
    EXPECT_TRUE(b->CheckUnitHasNotReachedMaximumLevel(5));  // empty node
    EXPECT_EQ(b->GetUnitCanMergerName(), "");
    EXPECT_FALSE(b->IsAtleastTwoUnitCanMerger());
    const int before = SaveManager::GetAutoMergerTime();
    // The refusal comes before any side effect: the count of auto-merges stays the same and
    // merging is not blocked.
    b->TryAutoMerger();
    EXPECT_FALSE(b->isMergingAuto());
    EXPECT_EQ(SaveManager::GetAutoMergerTime(), before);
    EXPECT_EQ(rec.blocks, 0);
    // The next-code step leaves a top code as it is but still writes the slot.
    b->MergerInformation(0);
    EXPECT_EQ(b->GetPlayerNodeInformation(0), "XenomorphRex");
}

TEST_F(MergeTest, MeleeCodeTest) {
    for (const char* c : {"Dretch", "Rapter", "RedWarlord"}) EXPECT_TRUE(UnitManager::CheckMeleeUnitBySpawnCode(c)) << c;
    // The match is exact, so "dretch" fails on its case. XenomorphRex fails as well, although two
    // RedWarlord merge into it.
    for (const char* c : {"XenomorphRex", "RifleMan", "MechanicalDino", "", "dretch"})
        EXPECT_FALSE(UnitManager::CheckMeleeUnitBySpawnCode(c)) << c;
}

TEST_F(MergeTest, FirstTimeUnlockHappensExactlyOnce) {
    UnitManager* b = BootWith({"Rapter", "Rapter", "Rapter", "Rapter", "RifleMan", "RifleMan"});
    // Index 2 of the melee line is Basilisk, counted from Dretch at 0 and Rapter at 1.
    EXPECT_FALSE(SaveManager::IsMeleeUnitUnlock(2));
    b->MergerTwoUnit(0, 1);
    EXPECT_TRUE(SaveManager::IsMeleeUnitUnlock(2));
    EXPECT_TRUE(SaveManager::IsNewCard("Basilisk"));
    EXPECT_EQ(rec.unlockPanels, std::vector<std::string>{"Basilisk"});
    EXPECT_EQ(rec.cardNotices, std::vector<std::string>{"Basilisk"});
    // Marks the card as seen, so that a second unlock by the next merge would show up as the card
    // turning new again.
    SaveManager::SetCardToOld("Basilisk");
    b->MergerTwoUnit(2, 3);
    EXPECT_EQ(rec.unlockPanels.size(), 1u);
    EXPECT_FALSE(SaveManager::IsNewCard("Basilisk"));
    // Archer line: its own flags.
    b->MergerTwoUnit(4, 5);
    EXPECT_TRUE(SaveManager::IsAcherUnitUnlock(1));
    EXPECT_EQ(rec.unlockPanels.back(), "FlameThrower");
    // A merge that yields a starting type never happens; the starting types unlock nothing.
    b->AddPlayerUnit("Dretch", 7);
    // Dretch is a starting type and node 8 is empty, so neither call adds a panel. The two on
    // record are Basilisk and FlameThrower.
    b->CheckUnitIsUnlockFirstTime(7);
    b->CheckUnitIsUnlockFirstTime(8);  // empty
    EXPECT_EQ(rec.unlockPanels.size(), 2u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MergeTest, TutorialHearsOfTheFirstRapterOnlyWhileRunning) {
    UnitManager* b = BootWith({"Dretch", "Dretch", "Dretch", "Dretch", "Dretch", "Dretch"});
    b->MergerTwoUnit(0, 1);  // tutorial not running
    EXPECT_EQ(rec.tutorialSteps, 0);
    SaveManager::SetCardToOld("Rapter");
    rec.tutorialRunning = true;
    // Melee index 1 got unlocked by that merge, so the tutorial is not told again.
    b->MergerTwoUnit(2, 3);
    EXPECT_EQ(rec.tutorialSteps, 0);
    // Deletes the unlock flag of melee index 1, so the next Rapter counts as the first again, this
    // time with the tutorial running.
    platform::PlayerPrefs::DeleteKey(std::string(SaveManager::MeleeUnitUnlockKey) + "1");
    b->MergerTwoUnit(4, 5);
    EXPECT_EQ(rec.tutorialSteps, 1);
}

TEST_F(MergeTest, AutoMergePicksTheCandidateOrderAndTheLineDirection) {
    // RifleMan comes before Rapter; archers move onto the lower node.
    UnitManager* b = BootWith({"RifleMan", "", "Rapter", "", "RifleMan", "", "", "", "", "Rapter"});
    // Taken before the merge, because this is the unit that will jump: the pair is on nodes 0 and
    // 4, and archers move to the lower one.
    UnitBase* mover = b->GetPlayerInFloor(4);
    b->TryAutoMerger();
    EXPECT_TRUE(b->isMergingAuto());
    // The count goes up when the jump starts, while the unlock waits until it lands.
    EXPECT_EQ(SaveManager::GetAutoMergerTime(), 1);
    EXPECT_GE(rec.blocks, 1);
    EXPECT_EQ(rec.unlocks, 0);
    engine->Tick(0.1f);
    // Mid-jump the unit is off the floor and on its way from node 4 to node 0.
    EXPECT_GT(mover->transform()->position().y, 0.0f);
    FinishJump();
    EXPECT_FALSE(b->isMergingAuto());
    EXPECT_EQ(b->GetPlayerNodeInformation(0), "FlameThrower");
    EXPECT_EQ(b->GetPlayerNodeInformation(4), "");
    // Both RifleMan units end in the pool, the one that jumped and the one that waited.
    EXPECT_EQ(b->rifleManPool.size(), 2u);
    EXPECT_EQ(rec.unlocks, 1);
    EXPECT_EQ(rec.buySounds, 1);
    EXPECT_EQ(rec.mergeEffects, 1);
    ExpectBoardInvariants(*b, "archer auto-merge");

    // Then Rapter: melee units move onto the higher node.
    b->TryAutoMerger();
    // The Rapters are on nodes 2 and 9, so the unit from 2 jumps and the Basilisk appears on 9.
    FinishJump();
    EXPECT_EQ(b->GetPlayerNodeInformation(2), "");
    EXPECT_EQ(b->GetPlayerNodeInformation(9), "Basilisk");
    ExpectBoardInvariants(*b, "melee auto-merge");
}

TEST_F(MergeTest, AutoMergeUsesTheLowestTwoOfThree) {
    // The pair is chosen from the lowest nodes, 3 and 7. The melee unit moves up to 7, and the
    // Dretch on 8 is left alone.
    UnitManager* b = BootWith({"", "", "", "Dretch", "", "", "", "Dretch", "Dretch"});
    b->TryAutoMerger();
    FinishJump();
    EXPECT_EQ(b->GetPlayerNodeInformation(3), "");
    EXPECT_EQ(b->GetPlayerNodeInformation(7), "Rapter");
    EXPECT_EQ(b->GetPlayerNodeInformation(8), "Dretch");
    EXPECT_EQ(b->dretchPool.size(), 2u);
    ExpectBoardInvariants(*b, "three dretch");
}

TEST_F(MergeTest, SecondAutoMergeIsRefusedWhileAJumpRuns) {
    UnitManager* b = BootWith({"Dretch", "Dretch", "RifleMan", "RifleMan"});
    b->TryAutoMerger();
    ASSERT_TRUE(b->isMergingAuto());
    b->TryAutoMerger();
    // A refused press does not count, so this stays at 1.
    EXPECT_EQ(SaveManager::GetAutoMergerTime(), 1);
    FinishJump();
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "Rapter");
    EXPECT_EQ(b->GetPlayerNodeInformation(2), "RifleMan");  // untouched by the refused press
    EXPECT_EQ(b->GetPlayerNodeInformation(3), "RifleMan");
}

TEST_F(MergeTest, JumpingUnitDestroyedMidJumpReleasesTheGuard) {
    UnitManager* b = BootWith({"Dretch", "Dretch"});
    b->TryAutoMerger();
    // Node 0 holds the jumping unit, since a melee pair on 0 and 1 merges onto 1. The 30 frames
    // give the board 0.6 s to notice the loss and finish.
    platform::Destroy(b->GetPlayerInFloor(0)->gameObject());
    Frames(30);
    EXPECT_FALSE(b->isMergingAuto());
    EXPECT_EQ(rec.unlocks, 1);
    // The pair is still in the model, so the merge lands; the vanished unit is simply not pooled.
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "Rapter");
    EXPECT_EQ(b->dretchPool.size(), 1u);
    ExpectBoardInvariants(*b, "after the lost jump");
}

TEST_F(MergeTest, InterstitialOnEveryTenthAutoMergeWhenLoaded) {
    struct Case {
        int countBefore;
        bool loaded;
        int interstitials;
    };
    // The count is raised before it is tested: 9 becomes 10 and 19 becomes 20, so both are due,
    // while 8 becomes 9 and is not. Starting at -1 gives 0, which must not count as a tenth merge
    // although it divides by ten.
    for (const Case& c : {Case{8, true, 0}, Case{9, true, 1}, Case{9, false, 0}, Case{19, true, 1}, Case{-1, true, 0}}) {
        SCOPED_TRACE(c.countBefore);
        // A fresh store drops the count and the unlock flags left by the round before.
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        SaveManager::SetAutoMergerTime(c.countBefore);
        Recorder r;
        r.interstitialLoaded = c.loaded;
        if (!board) BootWith({});
        // Comes before any other call on the board, because the handlers from the round before
        // point to a recorder that no longer exists.
        r.Plug(*board);
        for (int i = 0; i < 15; ++i) board->RemovePlayerUnit(i);
        board->AddPlayerUnit("Dretch", 0);
        board->AddPlayerUnit("Dretch", 1);
        board->TryAutoMerger();
        FinishJump();
        EXPECT_EQ(r.interstitials, c.interstitials);
    }
}

// With nothing plugged in, the tenth auto-merge goes to the scene's advert facade, with the
// interstitial spacing counted as elapsed.
TEST_F(MergeTest, TenthAutoMergeAsksTheAdvertFacadeWhenNothingIsPlugged) {
    // Counts the requests and ignores the advert type and the callback, so the callback is never
    // run.
    struct CountingAds : KestrelKit::BaseAds {
        bool loaded = true;
        int shown = 0;
        bool IsInterstitialLoaded(KestrelKit::AdditionAdsType) override { return loaded; }
        void ShowInterstitial(KestrelKit::AdditionAdsType, std::function<void()>) override { ++shown; }
    };
    platform::GameObject* g = engine->CreateGameObject("Ads");
    g->AddComponent<AdsMgr>();
    auto owned = std::make_unique<CountingAds>();
    // Keeps a plain pointer for the checks, because ownership moves into the facade's table on the
    // next line.
    CountingAds* ads = owned.get();
    Stackfront::Directory().adsMgr->dictAdsNetwork[KestrelKit::AdsNetwork::Mediated] = std::move(owned);
    SaveFormation({"Dretch", "Dretch"});
    // Uses Boot and not BootWith, so no recorder is plugged in and the board falls back to the
    // facade.
    UnitManager* b = Boot();
    SaveManager::SetAutoMergerTime(9);
    Stackfront::TimeManager::lastTimeShowInter = 1e9f;  // as if one had just been shown
    b->TryAutoMerger();
    FinishJump();
    EXPECT_EQ(ads->shown, 1);
    // The board sets the last show time to -2 to the power 31, so the time since then exceeds any
    // spacing and the 1e9 set above cannot hold the advert back.
    EXPECT_EQ(Stackfront::TimeManager::lastTimeShowInter, -2147483648.0f);
    EXPECT_EQ(b->GetPlayerNodeInformation(1), "Rapter");

    // Not loaded: nothing is shown and the merge still happens.
    ads->loaded = false;
    // The merge after 19 is the twentieth, so an advert is due and only the missing load prevents
    // it. The new pair stands on nodes 4 and 5, away from the Rapter on node 1.
    SaveManager::SetAutoMergerTime(19);
    b->AddPlayerUnit("Dretch", 4);
    b->AddPlayerUnit("Dretch", 5);
    b->TryAutoMerger();
    FinishJump();
    EXPECT_EQ(ads->shown, 1);
}

}  // namespace
