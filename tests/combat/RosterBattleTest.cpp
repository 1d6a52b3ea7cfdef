// The twenty shipped unit templates with their character classes: each one fights a mirror
// battle to the end without an error line, and the tyrant's heal on the real template.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/effects/BulletDestroyPool.h"
#include "combat/units/IntermediaryPlayWalkAudio.h"
#include "combat/units/roster/AlienTerminatorAlienCharacter.h"
#include "combat/units/roster/BullsEyeCharacter.h"
#include "combat/units/roster/TyrantAlienCharacter.h"
#include "combat/units/roster/XenomorphRexAlienCharacter.h"
#include "foundation/StaticFuction.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "foundation/SettingManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/combat/CombatTestSupport.h"
#include "services/SceneDirectory.h"

namespace {

using Stackfront::AlienTerminatorAlienCharacter;
using Stackfront::BullsEyeCharacter;
using Stackfront::TyrantAlienCharacter;
using Stackfront::XenomorphRexAlienCharacter;

// A one-second clip, so a source that was started still plays when a test looks.
std::shared_ptr<platform::AudioClip> TestClip() {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->frequency = 100;
    // A hundred samples at 100 a second give the one second; being zeros, they are silent.
    clip->samples.assign(100, 0);
    return clip;
}
using Stackfront::UnitBase;
using Stackfront::UnitManager;

// The board scene of the tests with the shipped templates and effects of resources/.
class RosterBattleTest : public combattest::CombatTest {
protected:
    // The base builds its scene first, then the root moves to the shipped resources. The cache is
    // cleared after that, so a template loaded from the earlier root is not served again.
    void SetUp() override {
        combattest::CombatTest::SetUp();
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        platform::Resources::ClearCache();
        previousGraphic_ = Stackfront::SettingManager::graphicStatus;
        Stackfront::SettingManager::graphicStatus = true;
    }
    // The board scene of the tests has no impact pool; the play scene has one.
    void AddImpactPool() {
        platform::GameObject* holder = engine->CreateGameObject("BulletDestroyPool");
        auto* pool = holder->AddComponent<Stackfront::BulletDestroyPool>();
        // The pool is entered in the directory only when the directory has a script holder, so
        // this has to be called after Boot has set up the scene.
        if (Stackfront::Directory().scriptHolder.get()) Stackfront::Directory().bulletDestroyPool = pool;
    }
    void TearDown() override {
        Stackfront::SettingManager::graphicStatus = previousGraphic_;
        combattest::CombatTest::TearDown();
    }

private:
    // Saved by each SetUp and put back by the matching TearDown, also when the mirror test below
    // calls the pair itself between units.
    bool previousGraphic_ = false;
};

TEST_F(RosterBattleTest, TheRexWalksWithFootstepsOnlyOnThePlayersSide) {
    // The player's unit is named by its code and the enemy by its name in the level table, which
    // may be spelled differently.
    ASSERT_NE(Boot({"XenomorphRex"}, {combattest::Row({{"Xenomorph Rex", "2"}})}), nullptr);
    auto* mine = dynamic_cast<XenomorphRexAlienCharacter*>(board->GetPlayerInFloor(0));
    auto* theirs = dynamic_cast<XenomorphRexAlienCharacter*>(board->enemyInFloor[0].get());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    engine->Tick(combattest::kFrame);
    // The relay sits on the Model child, not on the unit's root, and points back to the unit whose
    // steps it plays.
    auto* relay = Stackfront::StaticFuction::FindChild(mine->transform(), "Model")->GetComponent<Stackfront::IntermediaryPlayWalkAudio>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->meleeUnitParent.get(), mine);
    ASSERT_NE(mine->walkAudioSource, nullptr);
    EXPECT_EQ(theirs->walkAudioSource, nullptr) << "enemies make no footsteps";
    mine->walkAudioSource->clip = TestClip();
    // Checked before the battle starts, so the sound found below comes from walking and not from
    // set-up.
    EXPECT_FALSE(mine->walkAudioSource->isPlaying());
    board->StartBattle();
    const int frames = RunUntil([&] { return mine->walkAudioSource->isPlaying(); }, 60);
    // RunUntil gets at most 60 frames; a result of zero or less means no footstep was heard in
    // that time.
    EXPECT_GT(frames, 0) << "a foot came down within the first walk cycle";
    EXPECT_EQ(mine->StateName(), "WALK");
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

TEST_F(RosterBattleTest, TheBullsEyeWorksItsBoltHalfASecondAfterAPlayersShotIfStillAlive) {
    ASSERT_NE(Boot({"BullsEye"}, {combattest::Row({{"Bulls eye", "2"}})}), nullptr);
    auto* sniper = dynamic_cast<BullsEyeCharacter*>(board->GetPlayerInFloor(0));
    auto* enemy = dynamic_cast<BullsEyeCharacter*>(board->enemyInFloor[0].get());
    ASSERT_NE(sniper, nullptr);
    ASSERT_NE(enemy, nullptr);
    engine->Tick(combattest::kFrame);
    ASSERT_NE(sniper->reloadSource, nullptr);
    ASSERT_NE(enemy->reloadSource, nullptr) << "both sides get the source";
    const bool previousVolume = Stackfront::SettingManager::volumeStatus;
    // The sounds need this switch on. Only EXPECT checks follow until it is put back, so a failed
    // one cannot skip the restore.
    Stackfront::SettingManager::volumeStatus = true;
    for (BullsEyeCharacter* u : {sniper, enemy}) u->reloadSource->clip = TestClip();
    sniper->attackAudioSource->clip = TestClip();

    struct Case {
        const char* what;
        BullsEyeCharacter* unit;
        bool dies;
        bool reloads;
    };
    for (const Case& c : {Case{"a player's shot", sniper, false, true}, Case{"an enemy's shot", enemy, false, false},
                          Case{"a player who falls first", sniper, true, false}}) {
        SCOPED_TRACE(c.what);
        // The sniper is used twice: its one-second clip from the first case is 0.7 s in when the
        // third begins, so it is stopped before the next shot.
        c.unit->reloadSource->Stop();
        c.unit->PlayAttackSound();
        // The two waits straddle the half second: at 0.4 s nothing may be heard yet, and at 0.6 s
        // the bolt is due.
        Seconds(0.4f);
        EXPECT_FALSE(c.unit->reloadSource->isPlaying());
        // Health drops to zero after the shot but before the bolt is due, so the check for life
        // has to be made when the delay ends, not when the shot is fired.
        if (c.dies) c.unit->currenHeal = 0;
        Seconds(0.2f);
        EXPECT_EQ(c.unit->reloadSource->isPlaying(), c.reloads);
        // Full health again, so that a death in one case does not carry into the next.
        c.unit->currenHeal = c.unit->maxHeal;
    }
    Stackfront::SettingManager::volumeStatus = previousVolume;
}

TEST_F(RosterBattleTest, TheHuntersLasersShowOnlyDuringTheWindUpAndEveryBlowLeavesNukeEnergy) {
    ASSERT_NE(Boot({"AlienTerminator"}, {combattest::Row({{"Dretch", "2"}})}), nullptr);
    auto* hunter = dynamic_cast<AlienTerminatorAlienCharacter*>(board->GetPlayerInFloor(0));
    UnitBase* enemy = board->enemyInFloor[0].get();
    ASSERT_NE(hunter, nullptr);
    ASSERT_NE(enemy, nullptr);
    engine->Tick(combattest::kFrame);
    ASSERT_EQ(hunter->lase.size(), 2u);
    // Counts the lasers that exist and are switched on; 0 and 2 are the values expected below.
    auto lit = [&] {
        int n = 0;
        for (const auto& l : hunter->lase) n += l && l->activeSelf();
        return n;
    };
    EXPECT_EQ(lit(), 0);
    // So much health keeps the enemy alive through the blow.
    enemy->maxHeal = enemy->currenHeal = 1000000;
    // No battle is started here, so the test sets the target and calls the attack steps itself, in
    // the order wind-up, then blow.
    hunter->unitTarget = enemy;
    hunter->StartAttackEffect();
    EXPECT_EQ(lit(), 2);
    hunter->AttackMethod();
    EXPECT_EQ(lit(), 0);
    ASSERT_NE(hunter->atkEF, nullptr);
    EXPECT_TRUE(hunter->atkEF->gameObject()->activeSelf());
    // A second wind-up is broken off by the reset instead of a blow; the lasers must go dark on
    // that path too.
    hunter->StartAttackEffect();
    hunter->ResetUnitForNewBattle();
    EXPECT_EQ(lit(), 0);
    // Once the burst has died out it waits on its stack; the hunter leaving takes one with it.
    Seconds(4);
    const std::size_t idle = Idle(pools->nukeEnergy);
    // This has to hold before the subtraction below: idle is unsigned, and 0 - 1 would wrap round
    // to a huge number.
    ASSERT_GT(idle, 0u);
    hunter->ClearDependentComponent();
    EXPECT_EQ(Idle(pools->nukeEnergy), idle - 1);
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

TEST_F(RosterBattleTest, ATyrantAtFullHealthThatWinsItsHealRollStaysFullAndStillGlows) {
    ASSERT_NE(Boot({"Tyrant"}, {combattest::Row({{"Dretch", "1"}})}), nullptr);
    auto* tyrant = dynamic_cast<TyrantAlienCharacter*>(board->GetPlayerInFloor(0));
    ASSERT_NE(tyrant, nullptr);
    UnitBase* enemy = board->enemyInFloor[0].get();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(tyrant->healRegenEffect, nullptr);
    EXPECT_EQ(tyrant->regenHealRate, 8) << "the card value";
    EXPECT_FALSE(tyrant->healRegenEffect->isPlaying()) << "the glow waits for a heal";
    enemy->maxHeal = enemy->currenHeal = 1000000;
    tyrant->unitTarget = enemy;
    // Raised from the card's 8 so that the heal comes with each of the three blows instead of now
    // and then.
    tyrant->regenHealRate = 100;

    struct Case {
        const char* what;
        std::int32_t before;  // health before the blow, as a drop from full
        std::int32_t after;   // health after it, as a drop from full
    };
    const std::int32_t dame = tyrant->dame;
    // A heal gives back the damage value but stops at full health. With a damage of 10, a wound of
    // 5 closes to 0 and a wound of 30 shrinks to 20.
    for (const Case& c : {Case{"full health stays full", 0, 0}, Case{"a small wound closes", dame / 2, 0},
                          Case{"a deep wound heals by its own damage", 3 * dame, 2 * dame}}) {
        SCOPED_TRACE(c.what);
        // Stopped before each blow, so a glow seen afterwards belongs to this case and not to the
        // one before.
        tyrant->healRegenEffect->Stop(true, true);
        tyrant->currenHeal = tyrant->maxHeal - c.before;
        tyrant->AttackMethod();
        EXPECT_EQ(tyrant->currenHeal, tyrant->maxHeal - c.after);
        EXPECT_TRUE(tyrant->healRegenEffect->isPlaying());
    }
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

// Both names are needed because they can differ: Rapter is listed as Raptor, AlienQueen as Queen
// and AlienTerminator as Predator.
struct Matchup {
    const char* code;       // the player's unit
    const char* enemyName;  // the same type in the level table's names
};

TEST_F(RosterBattleTest, EveryUnitFightsAMirrorBattleToTheEndWithoutAnErrorLine) {
    const std::vector<Matchup> units = {
        {"Dretch", "Dretch"},       {"Rapter", "Raptor"},         {"Basilisk", "Basilisk"},      {"Tyrant", "Tyrant"},
        {"SuperTytant", "Super Tytant"}, {"AlienQueen", "Queen"}, {"Dragoon", "Dragoon"},        {"AlienTerminator", "Predator"},
        {"RedWarlord", "WarLord"},  {"XenomorphRex", "Xenomorph Rex"}, {"RifleMan", "Rifle man"}, {"FlameThrower", "Flamethrower"},
        {"Machine", "Machine"},     {"Bazooka", "Bazooka"},       {"BullsEye", "Bulls eye"},     {"Jeep", "Jeep"},
        {"Tank", "Tank"},           {"Helicopter", "Helicopter"}, {"BladeWolf", "Blade Wolf"},   {"MechanicalDino", "Mechanical Dino"},
    };
    for (const Matchup& m : units) {
        SCOPED_TRACE(m.code);
        // The framework has already run SetUp once, so each round first takes that scene down and
        // then builds a new one. The framework's own TearDown closes the last round.
        TearDown();
        SetUp();
        // A failed ASSERT ends the whole test and leaves the remaining units unfought, while a
        // failed EXPECT or an error line lets the loop go on.
        ASSERT_NE(Boot({m.code}, {combattest::Row({{m.enemyName, "2"}})}), nullptr);
        AddImpactPool();
        UnitBase* mine = board->GetPlayerInFloor(0);
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(board->enemyInFloor[0].get(), nullptr);
        // Proves that the table name led to the same unit type, so that the battle really is a
        // mirror match.
        EXPECT_EQ(board->enemyInFloor[0]->spawnCode, m.code);
        const Outcome o = FightUntilOutcome(120);
        EXPECT_GT(o.frames, 0) << "the battle never ended";
        // Either side may win a mirror battle; what counts is that it was decided.
        EXPECT_TRUE(o.phase == UnitManager::BattlePhase::Won || o.phase == UnitManager::BattlePhase::Lost);
        // Let the last projectiles, volleys and effects play out.
        Seconds(3);
        // Each error line becomes a failure of its own, listed under the unit's code by the trace
        // above.
        for (const std::string& e : combattest::Errors()) ADD_FAILURE() << e;
        // Clearing a unit takes what it made outside itself with it.
        mine->ClearDependentComponent();
        // A short wait lets the clearing take effect, so errors that show up only in the following
        // frames are caught by the second look.
        Seconds(0.1f);
        for (const std::string& e : combattest::Errors()) ADD_FAILURE() << e;
    }
}

}  // namespace
