// The board's side of a battle: who is started and in which order, the target queries, the outcome
// decided once by the first side left without living units, what victory and defeat report and ask
// for, the replay, the boss stages, and that the same seed fights the same battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/SettingManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/AnalyticsService.h"

namespace {

using combattest::CombatTest;
using combattest::kFrame;
using combattest::ProbeMelee;
using combattest::ProbeRanged;
using Stackfront::UnitBase;
using Stackfront::UnitManager;
using Phase = Stackfront::UnitManager::BattlePhase;

// Adds to the shared fixture what these tests watch from outside: the board's event callbacks,
// swapped for counters, and the names sent to analytics. Boot sets `board`, so it must run before
// PlugIn or NodesShown. Blows are mostly landed by hand through Hit, so a test picks the exact
// order of deaths without waiting for frames.
class BattleFlowTest : public CombatTest {
protected:
    // Counts of the board's calls out to the rest of the game.
    struct Calls {
        int resetSkills = 0, winPanel = 0, losePanel = 0, coinText = 0, buyButtons = 0, setupInterface = 0, destroyBoss = 0;
        float winDelay = 0, loseDelay = 0;
        // Keeps the callback the board hands to the fade panel. It stays empty until the board
        // asks for a fade, and the test decides when the screen counts as black by calling it.
        std::function<void()> whenBlack;
    };
    // The lambdas hold `c` by reference, so it must outlive any call the board can still make.
    // Without `withFade` the fade event is left as Boot set it up. Call it again after each Boot,
    // which looks the board up anew.
    void PlugIn(Calls& c, bool withFade = false) {
        auto& e = board->events;
        e.resetSkillTimeInLevel = [&c] { ++c.resetSkills; };
        e.showWinPanelAuto = [&c](float d) {
            ++c.winPanel;
            c.winDelay = d;
        };
        e.showLosePanelAuto = [&c](float d) {
            ++c.losePanel;
            c.loseDelay = d;
        };
        e.setCoinText = [&c] { ++c.coinText; };
        e.refreshBuyButtons = [&c] { ++c.buyButtons; };
        e.showSetupInterface = [&c] { ++c.setupInterface; };
        if (withFade) e.showAFadeBlackPanel = [&c](std::function<void()> cb) { c.whenBlack = std::move(cb); };
    }
    // Gives an empty list when the analytics module is absent, so callers assert that it is not
    // empty before they read back() as the latest event.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> out;
        if (auto* s = engine->GetModule<platform::AnalyticsService>())
            for (const auto& r : s->recent()) out.push_back(r.name);
        return out;
    }
    // Reads the parent's own active flag, and for the player's nodes only.
    bool NodesShown() const { return board->playerNodeParent->gameObject()->activeSelf(); }
};

// The probes are made and placed in an order that differs from the expected one, so neither can
// explain the result. E0 stands on node 9 and E1 on node 7, yet E0 comes first: enemies are
// ordered by entry, not by node.
TEST_F(BattleFlowTest, StartFillsTheListsInNodeAndEntryOrderStartsPlayersFirstAndHidesTheNodes) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* p3 = MakeProbe("P3", 10);
    ProbeRanged* p0 = MakeProbe<ProbeRanged>("P0", 10);
    ProbeMelee* e1 = MakeProbe("E1", 10);
    ProbeRanged* e0 = MakeProbe<ProbeRanged>("E0", 10);
    PutPlayer(p3, 3);
    PutPlayer(p0, 0);
    PutEnemy(e1, 1, 7);
    PutEnemy(e0, 0, 9);
    ASSERT_TRUE(NodesShown());
    board->StartBattle();
    ASSERT_EQ(board->playerAlive.size(), 2u);
    ASSERT_EQ(board->enemyAlive.size(), 2u);
    EXPECT_EQ(board->playerAlive[0].get(), p0);
    EXPECT_EQ(board->playerAlive[1].get(), p3);
    EXPECT_EQ(board->enemyAlive[0].get(), e0);
    EXPECT_EQ(board->enemyAlive[1].get(), e1);
    // One counter numbers the starts of both sides and SetUp sets it to zero. Two players take 0
    // and 1, so the first enemy must get 2.
    EXPECT_EQ(p0->startOrder, 0);
    EXPECT_EQ(p3->startOrder, 1);
    EXPECT_EQ(e0->startOrder, 2);
    EXPECT_EQ(e1->startOrder, 3);
    EXPECT_FALSE(NodesShown());
    EXPECT_FALSE(board->CheckATeamIsClear());
    EXPECT_EQ(board->battlePhase, Phase::Running);
}

// A side with nobody to fight can never lose its last unit: the start decides the battle at once.
TEST_F(BattleFlowTest, AStartWithAnEmptySideIsDecidedAtOnce) {
    // With both sides empty the battle counts as lost: the missing players weigh more than the
    // missing enemies.
    struct Case {
        int players, enemies;
        Phase outcome;
    } cases[] = {
        {1, 0, Phase::Won},
        {0, 1, Phase::Lost},
        {0, 0, Phase::Lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " against " + std::to_string(c.enemies));
        // The cases share one engine, with no TearDown between them. Boot loads the scene again
        // and sets `board`, so the callbacks must be plugged in after it.
        ASSERT_NE(Boot(), nullptr);
        Calls calls;
        PlugIn(calls);
        std::vector<ProbeMelee*> units;
        // emplace_back returns the stored pointer, so each probe is recorded and placed in one
        // step. Names, slots and nodes all follow `i`.
        for (int i = 0; i < c.players; ++i) PutPlayer(units.emplace_back(MakeProbe("P" + std::to_string(i), 10)), i);
        for (int i = 0; i < c.enemies; ++i) PutEnemy(units.emplace_back(MakeProbe("E" + std::to_string(i), 10)), i, i);
        // Clears what booting and placing logged, so that the count of errors below covers only
        // StartBattle.
        platform::Log::Drain();
        board->StartBattle();
        EXPECT_EQ(board->battlePhase, c.outcome);
        for (ProbeMelee* u : units) EXPECT_EQ(u->startCalls, 0);
        EXPECT_FALSE(NodesShown());
        EXPECT_EQ(combattest::CountContaining(combattest::Errors(), "no unit is started"), 1);
        EXPECT_EQ(calls.winPanel, c.outcome == Phase::Won ? 1 : 0);
        EXPECT_EQ(calls.losePanel, c.outcome == Phase::Lost ? 1 : 0);
        // Decided once: nothing later changes it.
        Seconds(5);
        // The sum also catches a panel of the other kind, which a check of the expected counter
        // alone would miss.
        EXPECT_EQ(calls.winPanel + calls.losePanel, 1);
        EXPECT_EQ(board->battlePhase, c.outcome);
    }
}

// Fights once to a win, then starts again on the same board, so the second start meets one dead
// player and a dead enemy still in their slots.
TEST_F(BattleFlowTest, AStartWithoutARefreshListsOnlyTheLivingAndWinsAtOnceAgainstAFallenSide) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* p0 = MakeProbe("P0", 10);
    ProbeMelee* p1 = MakeProbe("P1", 10);
    ProbeMelee* e = MakeProbe("E", 10);
    PutPlayer(p0, 0);
    PutPlayer(p1, 1);
    PutEnemy(e, 0, 0);
    board->StartBattle();
    // The blow equals the full 10 health. P0 still stands, so the battle goes on until E falls.
    p1->Hit(10, true);
    e->Hit(10, true);
    ASSERT_EQ(board->battlePhase, Phase::Won);
    platform::Log::Drain();
    board->StartBattle();  // the board was never refreshed
    ASSERT_EQ(board->playerAlive.size(), 1u);
    EXPECT_EQ(board->playerAlive[0].get(), p0);
    EXPECT_TRUE(board->enemyAlive.empty());
    // The single call dates from the first battle; a second one would mean the new start reached
    // P0.
    EXPECT_EQ(p0->startCalls, 1) << "nobody is started against a fallen side";
    EXPECT_EQ(combattest::CountContaining(combattest::Errors(), "no unit is started"), 1);
    EXPECT_EQ(board->battlePhase, Phase::Won);
}

TEST_F(BattleFlowTest, NearestQueriesSkipTheDeadAndFindNobodyOnAnEmptySide) {
    ASSERT_NE(Boot(), nullptr);
    // Boot was given no formation and no levels, so both sides are empty here, and the battle has
    // not been started either. The query must cope with that and return null.
    EXPECT_EQ(board->FindNearestAliveEnemy({}), nullptr);
    EXPECT_EQ(board->FindNearestAlivePlayer({}), nullptr);
    ProbeMelee* p = MakeProbe("P", 10);
    ProbeMelee* near = MakeProbe("Near", 10);
    ProbeMelee* far = MakeProbe("Far", 10);
    ProbeMelee* twin = MakeProbe("Twin", 10);
    PutPlayer(p, 2);
    // Far takes entry 0, the head of the enemy list, so a query that simply returned the first
    // living unit would fail.
    PutEnemy(far, 0, 12);
    PutEnemy(near, 1, 2);
    PutEnemy(twin, 2, 2);  // same spot as `near`, later in the list
    board->StartBattle();
    const platform::Vector3 from = p->transform()->position();
    // Near and Twin are equally far away. The tie goes to the one listed first, entry 1 before
    // entry 2.
    EXPECT_EQ(board->FindNearestAliveEnemy(from), near);
    // Health is set directly instead of through Hit, which leaves the board uninformed. The query
    // therefore has to look at the unit's health and not rely on the list alone.
    near->currenHeal = 0;  // dying, not yet reported: still never chosen
    EXPECT_EQ(board->FindNearestAliveEnemy(from), twin);
    EXPECT_EQ(board->FindNearestAlivePlayer(far->transform()->position()), p);
}

TEST_F(BattleFlowTest, VictoryAndDefeatReportTheStoredLevelAskForThePanelAndLetTheWinnersCelebrate) {
    struct Case {
        bool playerWins;
        int storedLevel;
        const char* event;
    };
    for (const Case c : {Case{true, 0, "WinLevel_0"}, Case{false, 0, "LoseLevel_0"}, Case{true, 12, "WinLevel_12"},
                         Case{false, 4, "LoseLevel_4"}}) {
        SCOPED_TRACE(c.event);
        // A fresh engine and an empty prefs store for each case, so neither the stored level nor
        // the analytics of the case before can show up in this one.
        TearDown();
        SetUp();
        // Has to come after SetUp, which replaces the prefs store, and before the battle whose
        // event name carries the level.
        Stackfront::SaveManager::SetLevel(c.storedLevel);
        ASSERT_NE(Boot(), nullptr);
        Calls calls;
        PlugIn(calls);
        ProbeMelee* p0 = MakeProbe("P0", 10);
        ProbeMelee* p1 = MakeProbe("P1", 10);
        ProbeMelee* e0 = MakeProbe("E0", 10);
        ProbeMelee* e1 = MakeProbe("E1", 10);
        PutPlayer(p0, 0);
        PutPlayer(p1, 1);
        PutEnemy(e0, 0, 0);
        PutEnemy(e1, 1, 1);
        board->StartBattle();
        // One unit of each side falls first: the survivors of the winning side celebrate.
        p1->Hit(10, true);
        e1->Hit(10, true);
        // One death on each side leaves a living unit on both, so no panel may be asked for yet.
        EXPECT_EQ(calls.winPanel + calls.losePanel, 0);
        (c.playerWins ? e0 : p0)->Hit(10, true);
        EXPECT_EQ(board->battlePhase, c.playerWins ? Phase::Won : Phase::Lost);
        EXPECT_TRUE(board->CheckATeamIsClear());
        const auto names = AnalyticsNames();
        ASSERT_FALSE(names.empty());
        // The outcome must be the latest event sent, with the stored number as it is: level 0
        // gives WinLevel_0, not WinLevel_1.
        EXPECT_EQ(names.back(), c.event);
        EXPECT_EQ(calls.resetSkills, 1);
        EXPECT_EQ(calls.winPanel, c.playerWins ? 1 : 0);
        EXPECT_EQ(calls.losePanel, c.playerWins ? 0 : 1);
        EXPECT_FLOAT_EQ(c.playerWins ? calls.winDelay : calls.loseDelay, 3.7f);
        ProbeMelee* survivor = c.playerWins ? p0 : e0;
        ProbeMelee* loser = c.playerWins ? e0 : p0;
        EXPECT_EQ(survivor->winCalls, 1);
        EXPECT_EQ(loser->winCalls, 0);
        EXPECT_EQ(p1->winCalls + e1->winCalls, 0) << "the fallen do not celebrate";
        // The celebration effect only on victory, 0.35 s after it.
        platform::GameObject* ef = board->victoryEF.get();
        ASSERT_NE(ef, nullptr);
        // 0.3 s is 15 frames of 0.02 s, still short of 0.35 s. The 5 frames that follow bring the
        // total to 0.4 s, just past it.
        Seconds(0.3f);
        EXPECT_FALSE(ef->activeSelf());
        Seconds(0.1f);
        EXPECT_EQ(ef->activeSelf(), c.playerWins);
    }
}

TEST_F(BattleFlowTest, TheOutcomeStopsTheThemeAndPlaysItsOwnSound) {
    for (bool playerWins : {true, false}) {
        SCOPED_TRACE(playerWins ? "victory" : "defeat");
        TearDown();
        SetUp();
        ASSERT_NE(Boot(), nullptr);
        platform::GameObject* audioObject = engine->CreateGameObject("AudioManager");
        auto* audio = audioObject->AddComponent<Stackfront::AudioManager>();
        // Checks that the directory points at the manager made here, so that the sources inspected
        // below are the ones the game would reach through it.
        ASSERT_EQ(Stackfront::Directory().audioManager.get(), audio);
        // Each source needs a clip to play. No frame runs between here and the checks, so a 5 s
        // clip cannot run out by itself.
        for (auto* source : {&audio->themeSource, &audio->victorySource, &audio->defetSource})
            (*source)->clip = platform::AudioClip::Silent("clip", 5.0);
        // These switches are static and outlive the engine, so TearDown does not bring them back.
        // They are kept here and restored at the end of the round.
        const bool music = Stackfront::SettingManager::soundStatus, effects = Stackfront::SettingManager::volumeStatus;
        Stackfront::SettingManager::soundStatus = Stackfront::SettingManager::volumeStatus = true;
        audio->PlayThemeMusic();
        ProbeMelee* p = MakeProbe("P", 10);
        ProbeMelee* e = MakeProbe("E", 10);
        PutPlayer(p, 0);
        PutEnemy(e, 0, 0);
        board->StartBattle();
        // The theme must survive the start, which shows that the silence checked next comes from
        // the outcome.
        ASSERT_TRUE(audio->themeSource->isPlaying());
        (playerWins ? e : p)->Hit(10, true);
        EXPECT_FALSE(audio->themeSource->isPlaying());
        EXPECT_EQ(audio->victorySource->isPlaying(), playerWins);
        EXPECT_EQ(audio->defetSource->isPlaying(), !playerWins);
        Stackfront::SettingManager::soundStatus = music;
        Stackfront::SettingManager::volumeStatus = effects;
    }
}

TEST_F(BattleFlowTest, TheFirstSideEmptiedDecidesAndALaterDeathInTheSameFrameChangesNothing) {
    // Runs both orders, so that a fixed preference for one side could not pass.
    for (bool enemyFirst : {true, false}) {
        SCOPED_TRACE(enemyFirst ? "enemy first" : "player first");
        TearDown();
        SetUp();
        ASSERT_NE(Boot(), nullptr);
        Calls calls;
        PlugIn(calls);
        ProbeMelee* p = MakeProbe("P", 10);
        ProbeMelee* e = MakeProbe("E", 10);
        PutPlayer(p, 0);
        PutEnemy(e, 0, 0);
        board->StartBattle();
        (enemyFirst ? e : p)->Hit(10, false);
        (enemyFirst ? p : e)->Hit(10, false);  // a blow landing after the outcome
        EXPECT_EQ(board->battlePhase, enemyFirst ? Phase::Won : Phase::Lost);
        EXPECT_EQ(calls.winPanel, enemyFirst ? 1 : 0);
        EXPECT_EQ(calls.losePanel, enemyFirst ? 0 : 1);
        EXPECT_EQ(calls.resetSkills, 1);
        const auto names = AnalyticsNames();
        // rfind with position 0 matches only at the start of the name, so this counts win and lose
        // events together. Exactly one may exist, whichever side fell first.
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& n) { return n.rfind("WinLevel_", 0) == 0 || n.rfind("LoseLevel_", 0) == 0; }),
                  1);
        // Removing a unit twice changes nothing either.
        board->RemoveUnitDead(e, true);
        // Both units have been reported dead by now. The flag tells the enemy line (true) from the
        // player line (false).
        board->RemoveUnitDead(p, false);
        EXPECT_EQ(calls.winPanel + calls.losePanel, 1);
    }
}

TEST_F(BattleFlowTest, AfterADefeatTheReplayPutsTheSameUnitsBackOnTheirNodesAtFullHealth) {
    ASSERT_NE(Boot(), nullptr);
    Calls calls;
    PlugIn(calls);
    ProbeMelee* p = MakeProbe("P", 40);
    ProbeRanged* e = MakeProbe<ProbeRanged>("E", 30);
    PutPlayer(p, 6);
    PutEnemy(e, 0, 4);
    // Taken before the fight as the place the player must return to.
    const platform::Vector3 node = p->startPosition;
    board->StartBattle();
    // Leaves E at 18 of 30, so the refresh has to heal a wounded winner as well as revive the
    // fallen P.
    e->Hit(12, false);
    // Moves the unit off its node by hand, as if it had walked into the fight. Otherwise the
    // position check after the refresh would prove nothing.
    p->transform()->SetPosition({0.5f, 0, 0.5f});
    p->Hit(40, false);
    ASSERT_EQ(board->battlePhase, Phase::Lost);
    EXPECT_EQ(e->winCalls, 1);
    board->RefreshPlayer();
    board->RefreshEnemy();
    EXPECT_EQ(board->battlePhase, Phase::Setup);
    EXPECT_EQ(board->GetPlayerInFloor(6), p);
    EXPECT_EQ(board->enemyInFloor[0].get(), e);
    EXPECT_EQ(p->currenHeal, 40);
    EXPECT_EQ(e->currenHeal, 30);
    EXPECT_EQ(p->transform()->position(), node);
    EXPECT_TRUE(p->myCollider->enabled());
    // The replay is a full battle again.
    board->StartBattle();
    EXPECT_EQ(board->playerAlive.size(), 1u);
    EXPECT_EQ(board->enemyAlive.size(), 1u);
    // The count runs across both battles: one start before the defeat and one in the replay.
    EXPECT_EQ(p->startCalls, 2);
    // The blow is exactly E's full health, so a unit reset to 30 dies from it and the win follows
    // at once.
    e->Hit(30, false);
    EXPECT_EQ(board->battlePhase, Phase::Won);
    EXPECT_EQ(calls.winPanel, 1);
}

TEST_F(BattleFlowTest, TheSameSeedFightsTheSameBattle) {
    struct Record {
        Phase phase;
        int frames;
        std::vector<int> heal;
    };
    // Rebuilds the whole world for each run and returns the phase, the frame count and the health
    // of the six units in the order P0, E0, P1, E1, P2, E2.
    auto fight = [this](std::uint64_t seed) {
        TearDown();
        SetUp();
        Boot();
        std::vector<UnitBase*> all;
        const int playerHeal[] = {60, 45, 80}, enemyHeal[] = {70, 50, 65};
        for (int i = 0; i < 3; ++i) {
            ProbeMelee* p = MakeProbe("P" + std::to_string(i), playerHeal[i], 4 + i);
            ProbeRanged* e = MakeProbe<ProbeRanged>("E" + std::to_string(i), enemyHeal[i], 5);
            // Turns on the probes' own duelling in Update. A hit is `dame` plus a roll of 0 to 2,
            // so P0 with 4 deals 4 to 6 and the seed decides the course of the fight.
            p->fights = e->fights = true;
            PutPlayer(p, i * 2);
            PutEnemy(e, i, 5 + i * 3);
            all.push_back(p);
            all.push_back(e);
        }
        // Seeded after the units are placed, so rolls made during setup cannot shift the ones used
        // in battle.
        platform::Random::InitState(seed);
        const Outcome o = FightUntilOutcome(120);
        Record r{o.phase, o.frames, {}};
        for (UnitBase* u : all) r.heal.push_back(u->currenHeal);
        return r;
    };
    const Record a = fight(42), b = fight(42);
    // The frame count is -1 when the time limit passes with no outcome. Two runs that both timed
    // out would otherwise agree and look like a success.
    ASSERT_GT(a.frames, 0) << "the battle must end";
    EXPECT_NE(a.phase, Phase::Running);
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.heal, b.heal);
    // The rolls matter: some other seed gives another battle.
    bool differs = false;
    // Stops at the first seed that differs. Only frames and health are compared, since another
    // course of the fight may well end with the same winner.
    for (std::uint64_t seed = 1; seed <= 8 && !differs; ++seed) {
        const Record c = fight(seed);
        differs = c.frames != a.frames || c.heal != a.heal;
    }
    EXPECT_TRUE(differs);
}

TEST_F(BattleFlowTest, TheNextBossStageWaitsForTheBlackScreenThenReplacesTheBossAndResetsTheBoard) {
    ASSERT_NE(Boot(), nullptr);
    Calls calls;
    PlugIn(calls, true);
    // Empties the enemy side first, so the boss is the only opponent and its death alone decides
    // the battle.
    board->ClearEnemyUnit();
    board->LoadBossUnit();
    UnitBase* boss = board->bossBaseHolder.get();
    ASSERT_NE(boss, nullptr);
    ProbeMelee* p = MakeProbe("P", 50);
    PutPlayer(p, 0);
    board->StartBattle();
    // Takes P from 50 to 30, so that the later check for 50 proves the reset healed it.
    p->Hit(20, false);
    boss->Hit(boss->maxHeal, true);
    ASSERT_EQ(board->battlePhase, Phase::Won);

    board->CreateNewBoss();
    // The board has handed over its callback but must not have acted on it. The two checks below
    // look at the state between the request and the black screen.
    ASSERT_TRUE(calls.whenBlack);
    EXPECT_EQ(board->bossBaseHolder.get(), boss) << "nothing changes before the screen is black";
    EXPECT_FALSE(NodesShown());
    calls.whenBlack();
    // Destruction is only marked at this point, so the old boss can still be inspected. Nothing
    // reads it after the next frame.
    EXPECT_TRUE(boss->gameObject()->pendingDestroy());
    UnitBase* next = board->bossBaseHolder.get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, boss);
    EXPECT_EQ(board->enemyInFloor[0].get(), next);
    EXPECT_EQ(p->currenHeal, 50);
    EXPECT_TRUE(NodesShown());
    EXPECT_EQ(board->battlePhase, Phase::Setup);
    EXPECT_EQ(calls.coinText, 1);
    EXPECT_EQ(calls.buyButtons, 1);
    EXPECT_EQ(calls.setupInterface, 1);
    // Gives the engine a frame to deal with the marked object before the boss parent's children
    // are counted. Children still marked are left out of the count.
    engine->Tick(kFrame);
    int bosses = 0;
    for (const auto& child : board->enemyUnitParent->gameObject()->children()) bosses += !child->pendingDestroy();
    EXPECT_EQ(bosses, 1);
}

TEST_F(BattleFlowTest, TheEndOfABossRunBringsBackTheLevelFormation) {
    // The level row lists Dretch with "1,2", which fills enemy entries 0 and 1. This is the
    // formation that has to return once the boss is gone.
    ASSERT_NE(Boot({"Dretch"}, {combattest::Row({{"Dretch", "1,2"}})}), nullptr);
    Calls calls;
    PlugIn(calls);
    int bossRemovals = 0;
    board->ClearEnemyUnit();
    board->LoadBossUnit();
    UnitBase* boss = board->bossBaseHolder.get();
    ASSERT_NE(boss, nullptr);
    // Stands in for the game's own removal and counts how often the board asks for it. `boss` is
    // captured by reference, so after it is reassigned below the callback would act on the second
    // boss.
    board->events.destroyBoss = [&] {
        ++bossRemovals;
        boss->ClearDependentComponent();
        platform::Destroy(boss->gameObject());
    };
    board->BackToNormalUnit();  // the caller left the boss standing: the board removes it
    EXPECT_EQ(bossRemovals, 1);
    EXPECT_FALSE(board->IsBossFightOn());
    ASSERT_TRUE(board->enemyInFloor[0]);
    ASSERT_TRUE(board->enemyInFloor[1]);
    EXPECT_EQ(board->enemyInFloor[0]->spawnCode, "Dretch");
    EXPECT_NE(board->enemyInFloor[0].get(), boss);
    EXPECT_TRUE(NodesShown());
    EXPECT_EQ(calls.setupInterface, 1);
    // A boss the caller destroyed already is not destroyed twice.
    board->ClearEnemyUnit();
    board->LoadBossUnit();
    boss = board->bossBaseHolder.get();
    // Destroys the boss without raising the event, so the counter must stay at the 1 left by the
    // first round.
    platform::Destroy(boss->gameObject());
    board->BackToNormalUnit();
    EXPECT_EQ(bossRemovals, 1);
    EXPECT_EQ(board->enemyInFloor[0]->spawnCode, "Dretch");
}

}  // namespace

// The same flow with the real unit templates of both lines.
class RealBattleTest : public BattleFlowTest {
protected:
    // The defaults describe a battle without an outcome. Fight returns them unchanged when Boot
    // fails, and the check for more than 0 frames then reports it.
    struct Record {
        Phase phase = Phase::Running;
        int frames = -1;
        std::vector<int> heal;
    };
    // Seeds before Boot, unlike the probe version, so any roll made while the units are loaded and
    // placed also follows the seed. Health is listed by slot, players first, with empty slots
    // skipped.
    Record Fight(const std::vector<std::string>& formation, const std::vector<std::pair<std::string, std::string>>& enemies,
                 std::uint64_t seed) {
        TearDown();
        SetUp();
        platform::Random::InitState(seed);
        Record r;
        if (!Boot(formation, {combattest::Row(enemies)})) return r;
        const Outcome o = FightUntilOutcome(60);
        r.phase = o.phase;
        r.frames = o.frames;
        for (const auto& u : board->playerInFloor)
            if (u) r.heal.push_back(u->currenHeal);
        for (const auto& u : board->enemyInFloor)
            if (u) r.heal.push_back(u->currenHeal);
        return r;
    }
};

TEST_F(RealBattleTest, TheSameSeedAndFormationsGiveTheSameOutcomeHealthAndFrameOfVictory) {
    // The position in the list is the slot: 3 and 4 stay empty and Bazooka stands in slot 5. Boot
    // pads the rest up to 15 slots.
    const std::vector<std::string> formation = {"Tyrant", "RifleMan", "Dretch", "", "", "Bazooka"};
    const std::vector<std::pair<std::string, std::string>> enemies = {{"Dretch", "1,2"}, {"Rifle man", "8"}, {"Raptor", "12"}};
    const Record a = Fight(formation, enemies, 11);
    ASSERT_GT(a.frames, 0) << "the battle never ended";
    const Record b = Fight(formation, enemies, 11);
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.heal, b.heal);
}

TEST_F(RealBattleTest, AfterADefeatEveryFallenUnitStandsAgainOnItsNodeAtFullHealth) {
    // A lone alien and a rifleman against a tyrant pair: a certain defeat.
    ASSERT_NE(Boot({"Dretch", "RifleMan"}, {combattest::Row({{"Super Tytant", "2,3"}})}), nullptr);
    std::vector<UnitBase*> mine = {board->GetPlayerInFloor(0), board->GetPlayerInFloor(1)};
    ASSERT_NE(mine[0], nullptr);
    ASSERT_NE(mine[1], nullptr);
    std::vector<platform::Vector3> nodes;
    // Positions are copied before the fight, because the units may move once it starts.
    for (UnitBase* u : mine) nodes.push_back(u->transform()->position());
    std::vector<UnitBase*> theirs;
    for (const auto& e : board->enemyInFloor)
        if (e) theirs.push_back(e.get());
    ASSERT_EQ(theirs.size(), 2u);
    const Outcome o = FightUntilOutcome(60);
    ASSERT_EQ(o.phase, Phase::Lost) << "frames: " << o.frames;
    for (UnitBase* u : mine) EXPECT_TRUE(u->IsDead());
    EXPECT_FALSE(mine[1]->gameObject()->activeSelf()) << "a fallen ranged unit vanishes";
    // Lets 150 more frames pass after the defeat, so the refresh must also undo whatever the units
    // do once the battle is over.
    Seconds(3);
    board->RefreshPlayer();
    board->RefreshEnemy();
    board->ShowNode();
    // The checks below look at the units one frame after the reset, so a reset undone by the next
    // update would be noticed.
    engine->Tick(kFrame);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        SCOPED_TRACE(i);
        UnitBase* u = mine[i];
        EXPECT_EQ(board->GetPlayerInFloor(static_cast<int>(i)), u);
        EXPECT_TRUE(u->gameObject()->activeSelf());
        EXPECT_EQ(u->currenHeal, u->maxHeal);
        EXPECT_FLOAT_EQ(u->healFill->fillAmount, 1.0f);
        EXPECT_TRUE(u->myCollider->enabled());
        EXPECT_EQ(u->StateName(), "IDLE");
        const platform::Vector3 at = u->transform()->position();
        EXPECT_NEAR(at.x, nodes[i].x, 1e-4f);
        // Height is compared with 0, the ground, while x and z are compared with the positions
        // stored before the fight.
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, nodes[i].z, 1e-4f);
    }
    std::vector<UnitBase*> after;
    for (const auto& e : board->enemyInFloor)
        if (e) after.push_back(e.get());
    // Compares pointers in slot order, so new copies of the enemies or swapped places would fail
    // even with equal health.
    EXPECT_EQ(after, theirs) << "the same enemies, reset";
    for (UnitBase* e : after) EXPECT_EQ(e->currenHeal, e->maxHeal);
    // And the replay is decided again.
    const Outcome again = FightUntilOutcome(60);
    EXPECT_EQ(again.phase, Phase::Lost);
}
