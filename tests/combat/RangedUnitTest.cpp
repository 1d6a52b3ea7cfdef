// The ranged line on the test board: the aim-shoot rhythm, the unit's own projectile pool, aims
// that end without a shot, death in mid-aim, the pool going with the unit, and a melee unit and a
// ranged unit fighting it out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/projectiles/Bullet.h"
#include "combat/units/AcherUnit.h"
#include "combat/units/MeleeUnit.h"
#include "foundation/SettingManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::AcherUnit;
using Stackfront::AcherUnitState;
using Stackfront::Bullet;
using Stackfront::MeleeUnit;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

using combattest::kFrame;

// Player nodes 0, 1 at (-2.4, -1.5), (-1.2, -1.5); enemy cells "1", "2" at (-2.4, 1.5), (-1.2, 1.5).
class RangedLineTest : public combattest::LineTest {
protected:
    // Gives null when the unit on the node is of another kind, so a test has to put a ranged unit
    // there before using the result.
    AcherUnit* PlayerRanged(int node) { return dynamic_cast<AcherUnit*>(board->GetPlayerInFloor(node)); }
    // Hands out a reference into the prefab, so assigning to the result changes the speed there.
    // Tests do so before StartBattle, ahead of the first shot. The prefab must be set and carry a
    // Bullet.
    static float& BulletSpeed(AcherUnit* unit) { return unit->bulletPrefabs->GetComponent<Bullet>()->moveSpeed; }
    static int ActiveBullets(const AcherUnit* unit) {
        int n = 0;
        for (const auto& b : unit->bulletPool) n += b && b->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(RangedLineTest, FiresOnceEveryAimPlusCoolDown) {
    ASSERT_NE(Setup({"RifleMan"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    AcherUnit* soldier = PlayerRanged(0);
    ASSERT_NE(soldier, nullptr);
    UnitBase* target = Enemy(0);
    board->StartBattle();
    std::vector<float> shots, hits;
    AcherUnitState last = soldier->unitStatus;
    std::int32_t heal = target->currenHeal;
    for (int i = 0; i < 500; ++i) {  // 10 s
        engine->Tick(kFrame);
        // Only the change into SHOOT counts, so a state that lasts several frames is one shot.
        if (soldier->unitStatus == AcherUnitState::SHOOT && last != AcherUnitState::SHOOT) shots.push_back(platform::Time::time());
        last = soldier->unitStatus;
        // A hit shows as a change in health; the drop has to equal the damage of a single shot, so
        // two hits in one frame would fail.
        if (target->currenHeal != heal) {
            EXPECT_EQ(heal - target->currenHeal, soldier->dame);
            heal = target->currenHeal;
            hits.push_back(platform::Time::time());
        }
    }
    ASSERT_GE(shots.size(), 5u);
    const float rhythm = soldier->aimTime + UnitBase::attackCountdown;
    EXPECT_FLOAT_EQ(rhythm, 1.6f);
    // Aim and cooldown can each end up to a frame late, as time moves on only with a tick: with
    // 0.02 s frames a gap may run from 1.6 to 1.64 s, and 1e-3 absorbs rounding. No gap may be
    // shorter than the rhythm.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], rhythm - 1e-3f) << "shot " << i;
        EXPECT_LE(shots[i] - shots[i - 1], rhythm + 2 * kFrame + 1e-3f) << "shot " << i;
    }
    // Every shot arrives, one projectile at a time.
    EXPECT_GE(hits.size() + 1, shots.size());
    EXPECT_EQ(soldier->bulletPool.size(), 1u);
    EXPECT_TRUE(combattest::Errors().empty());
}

TEST_F(RangedLineTest, ThePoolGrowsToTheShotsInFlightAtOnce) {
    // 3 units to fly: at 15 u/s a shot lands long before the next; at 1 u/s two are in the air.
    struct Case {
        float speed;
        std::size_t pool;
    };
    for (const Case c : {Case{15, 1}, Case{1, 2}}) {
        SCOPED_TRACE(c.speed);
        // Both cases run inside one test, so each pass first tears down the scene before it, which
        // for the first pass is the one the framework set up. The last scene is left for the
        // framework to tear down.
        TearDown();
        SetUp();
        ASSERT_NE(Setup({"RifleMan"}, {{"Rifle man", "1"}}), nullptr);
        MakeDummies();
        AcherUnit* soldier = PlayerRanged(0);
        ASSERT_TRUE(soldier->bulletPrefabs);
        BulletSpeed(soldier) = c.speed;
        board->StartBattle();
        Frames(500);
        // At 1 u/s a flight takes 3 s and shots come 1.6 s apart: the second leaves at 1.6 with
        // the first still out, the third at 3.2 finds the first landed, so two are enough. At 15
        // u/s a flight takes 0.2 s.
        EXPECT_EQ(soldier->bulletPool.size(), c.pool);
        // Pooled projectiles live under the common parent, never under the unit.
        for (const auto& b : soldier->bulletPool) {
            ASSERT_TRUE(b);
            EXPECT_NE(b->transform()->parent(), soldier->transform());
            EXPECT_EQ(b->dame, soldier->dame);
        }
    }
}

// Both soldiers shoot the same enemy, the case in which a pool kept per target would be shared;
// every projectile of one is compared with every one of the other.
TEST_F(RangedLineTest, TwoShootersOfOneTargetKeepPoolsOfTheirOwn) {
    ASSERT_NE(Setup({"RifleMan", "RifleMan"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    AcherUnit* a = PlayerRanged(0);
    AcherUnit* b = PlayerRanged(1);
    board->StartBattle();
    Frames(300);
    ASSERT_FALSE(a->bulletPool.empty());
    ASSERT_FALSE(b->bulletPool.empty());
    for (const auto& mine : a->bulletPool)
        for (const auto& theirs : b->bulletPool) EXPECT_NE(mine.get(), theirs.get());
    EXPECT_EQ(a->unitTarget.get(), Enemy(0));
    EXPECT_EQ(b->unitTarget.get(), Enemy(0));
}

TEST_F(RangedLineTest, ATargetKilledDuringTheAimIsNotShotAndTheNextAimTakesAnother) {
    ASSERT_NE(Setup({"RifleMan"}, {{"Rifle man", "1"}, {"Rifle man", "2"}}), nullptr);
    MakeDummies();
    AcherUnit* soldier = PlayerRanged(0);
    UnitBase* first = Enemy(0);
    UnitBase* second = Enemy(1);
    board->StartBattle();
    // Stops in mid-aim, with blockAimState already set, since an earlier kill would only test the
    // choice of target. A result of zero or less means the moment never came within 100 frames.
    ASSERT_GT(RunUntil([&] { return soldier->unitStatus == AcherUnitState::AIM && soldier->blockAimState; }, 100), 0);
    ASSERT_EQ(soldier->unitTarget.get(), first);
    first->Hit(first->currenHeal, true);
    // The aim runs out without a shot, then the unit aims again at the other one and fires at it.
    ASSERT_GT(RunUntil([&] { return !soldier->bulletPool.empty(); }, 200), 0);
    EXPECT_EQ(soldier->unitTarget.get(), second);
    EXPECT_EQ(soldier->bulletPool[0]->targetUnitBase.get(), second);
}

TEST_F(RangedLineTest, AStunLetsTheRunningAimFireThenHoldsTheNextAimUntilItEnds) {
    ASSERT_NE(Setup({"RifleMan"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    AcherUnit* soldier = PlayerRanged(0);
    board->StartBattle();
    ASSERT_GT(RunUntil([&] { return soldier->unitStatus == AcherUnitState::AIM && soldier->blockAimState; }, 100), 0);
    const float stunFrom = platform::Time::time();
    // Two seconds outlast the 1.6 s rhythm, so the stun is still on when the next aim falls due.
    soldier->AttackStun(2.0f);
    std::vector<float> shots;
    float stunEnd = -1;
    AcherUnitState last = soldier->unitStatus;
    for (int i = 0; i < 250; ++i) {
        engine->Tick(kFrame);
        if (soldier->unitStatus == AcherUnitState::SHOOT && last != AcherUnitState::SHOOT) shots.push_back(platform::Time::time());
        last = soldier->unitStatus;
        if (stunEnd < 0 && !soldier->isStunning) stunEnd = platform::Time::time();
    }
    ASSERT_GE(shots.size(), 2u);
    ASSERT_GT(stunEnd, 0.0f);
    // The aim under way when the stun came still ends in a shot...
    EXPECT_LE(shots[0] - stunFrom, soldier->aimTime + 2 * kFrame);
    // ...the next one waits in AIM for the stun to end, then aims in full.
    EXPECT_GE(shots[1], stunEnd + soldier->aimTime - 1e-3f);
    EXPECT_LE(shots[1], stunEnd + soldier->aimTime + 3 * kFrame);
}

TEST_F(RangedLineTest, KilledInMidAimItVanishesFiresNothingAndComesBackIdleAfterTheReset) {
    ASSERT_NE(Setup({"RifleMan", "RifleMan"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    AcherUnit* soldier = PlayerRanged(0);
    board->StartBattle();
    ASSERT_GT(RunUntil([&] { return soldier->unitStatus == AcherUnitState::AIM && soldier->blockAimState; }, 100), 0);
    // Nothing lent before the kill means the one effect found after it is the death burst.
    ASSERT_TRUE(LentEffects().empty());
    soldier->Hit(soldier->currenHeal, true);
    EXPECT_FALSE(soldier->gameObject()->activeSelf());
    EXPECT_EQ(soldier->unitStatus, AcherUnitState::DEAD);
    // The death burst plays where the soldier stood.
    const std::vector<platform::GameObject*> lent = LentEffects();
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_EQ(lent[0]->transform()->position(), soldier->myCenter->position());
    // 3 s is longer than a full aim and cooldown, so an aim that survived the death would have
    // fired by now.
    Frames(150);
    EXPECT_TRUE(soldier->bulletPool.empty());
    board->RefreshPlayer();
    EXPECT_TRUE(soldier->gameObject()->activeSelf());
    EXPECT_EQ(soldier->unitStatus, AcherUnitState::IDLE);
    EXPECT_EQ(soldier->currenHeal, soldier->maxHeal);
    EXPECT_EQ(soldier->transform()->position(), soldier->startPosition);
    Frames(150);  // no aim of the last battle comes back to fire
    EXPECT_TRUE(soldier->bulletPool.empty());
    EXPECT_EQ(soldier->unitStatus, AcherUnitState::IDLE);
}

TEST_F(RangedLineTest, ClearingTheUnitDestroysItsWholePool) {
    ASSERT_NE(Setup({"RifleMan"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    AcherUnit* soldier = PlayerRanged(0);
    BulletSpeed(soldier) = 1;  // keeps two in flight
    board->StartBattle();
    Frames(400);
    // A copy, because clearing empties the unit's own list; the references then tell whether the
    // objects still exist.
    std::vector<platform::Ref<Bullet>> pool = soldier->bulletPool;
    ASSERT_GE(pool.size(), 2u);
    ASSERT_GE(ActiveBullets(soldier), 1);
    // Called before the unit is destroyed, while its list can still lead to the projectiles, which
    // do not hang under the unit and would not go with it.
    soldier->ClearDependentComponent();
    EXPECT_TRUE(soldier->bulletPool.empty());
    platform::Destroy(soldier->gameObject());
    Frames(1);
    for (const auto& b : pool) EXPECT_FALSE(b) << "a projectile outlived its shooter";
    Frames(100);
}

TEST_F(RangedLineTest, DeathBurstsFollowTheEffectsSwitchOnBothLines) {
    // bursts is the number of lent effects expected after one death: 1 with the switch on, 0 with
    // it off, the same for melee and ranged.
    struct Case {
        std::string code;
        bool effects;
        std::size_t bursts;
    };
    for (const Case& c : {Case{"Dretch", true, 1}, Case{"Dretch", false, 0}, Case{"RifleMan", true, 1}, Case{"RifleMan", false, 0}}) {
        SCOPED_TRACE(c.code + (c.effects ? " with effects" : " without effects"));
        TearDown();
        SetUp();
        Stackfront::SettingManager::graphicStatus = c.effects;
        ASSERT_NE(Setup({c.code, c.code}, {{"Rifle man", "11"}}), nullptr);
        MakeDummies();
        board->StartBattle();
        Frames(5);
        UnitBase* unit = board->GetPlayerInFloor(0);
        unit->Hit(unit->currenHeal, true);
        // Read before the next tick, so the burst has to be lent within Hit itself.
        EXPECT_EQ(LentEffects().size(), c.bursts);
        Frames(50);
        EXPECT_TRUE(combattest::Errors().empty());
    }
}

// One melee and one ranged unit on each side, the real battle flow to the end.
struct BattleResult {
    UnitManager::BattlePhase phase;
    int frames;
    // Player nodes 0 and 1 first, then enemies 0 and 1; the order has to be the same in each run,
    // as the lists are compared whole.
    std::vector<std::int32_t> heals;
};

class LinesBattleTest : public RangedLineTest {
protected:
    BattleResult Fight() {
        BattleResult out{};
        EXPECT_NE(Setup({"Dretch", "RifleMan"}, {{"Dretch", "1"}, {"Rifle man", "12"}}), nullptr);
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // result, so the board is tested by hand. The zeroed result has 0 frames, which the caller
        // rejects.
        if (!board) return out;
        board->StartBattle();
        // Gives up after 3000 frames, 60 s at 0.02 s a frame.
        out.frames = RunUntil([&] { return board->battlePhase != UnitManager::BattlePhase::Running; }, 60 * 50);
        out.phase = board->battlePhase;
        for (int i = 0; i < 2; ++i) out.heals.push_back(board->GetPlayerInFloor(i)->currenHeal);
        for (int i = 0; i < 2; ++i) out.heals.push_back(Enemy(static_cast<std::size_t>(i))->currenHeal);
        return out;
    }
};

TEST_F(LinesBattleTest, AMeleeAndARangedSideFightToADecidedOutcomeTheSameWayEveryTime) {
    const BattleResult first = Fight();
    ASSERT_GT(first.frames, 0) << "the battle never ended";
    EXPECT_TRUE(first.phase == UnitManager::BattlePhase::Won || first.phase == UnitManager::BattlePhase::Lost);
    // Long enough to read, short enough not to drag.
    EXPECT_GT(static_cast<float>(first.frames) * kFrame, 3.0f);
    EXPECT_LT(static_cast<float>(first.frames) * kFrame, 30.0f);
    const bool won = first.phase == UnitManager::BattlePhase::Won;
    for (int i = 0; i < 2; ++i) {
        UnitBase* mine = board->GetPlayerInFloor(i);
        UnitBase* theirs = Enemy(static_cast<std::size_t>(i));
        // The losing side must be dead to the last unit; of the winning side nothing is asked
        // here, since it may have losses.
        UnitBase* loser = won ? theirs : mine;
        EXPECT_TRUE(loser->IsDead());
    }
    // The winners celebrate.
    for (const auto& ref : won ? board->playerAlive : board->enemyAlive) {
        UnitBase* u = ref.get();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->StateName(), "VICTORY");
    }
    // 4 s past the end, so errors raised after the outcome are caught as well.
    Frames(200);
    for (const auto& e : combattest::Errors()) ADD_FAILURE() << e;

    TearDown();
    SetUp();
    const BattleResult again = Fight();
    EXPECT_EQ(again.phase, first.phase);
    // Compared exactly, with no slack: a random draw or leftover state that differs between the
    // fights can show up as another frame count or health value.
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.heals, first.heals);
}

}  // namespace
