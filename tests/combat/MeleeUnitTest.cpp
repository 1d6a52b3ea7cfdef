// The melee line on the test board: walking into reach, the blow at the attack clip's hitting
// frame, the cool-down between blows, re-choosing targets, stuns, death and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/units/AcherUnit.h"
#include "combat/units/MeleeUnit.h"
#include "foundation/SettingManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::MeleeUnit;
using Stackfront::MeleeUnitState;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

using combattest::kFrame;  // one fixed step per frame

// Player formation and one level row of enemies on the test board. Player node 0 stands at
// (-2.4, -1.5); enemy cell "1" at (-2.4, 1.5), "2" at (-1.2, 1.5), "11" at (-2.4, 3.9).
class MeleeLineTest : public combattest::LineTest {
protected:
    MeleeUnit* PlayerMelee(int node) { return dynamic_cast<MeleeUnit*>(board->GetPlayerInFloor(node)); }
    static float Distance(const UnitBase* a, const UnitBase* b) {
        return platform::Vector3::Distance(a->transform()->position(), b->transform()->position());
    }
};

TEST_F(MeleeLineTest, WalksUntilTheTargetIsInReachMeasuredCentreToCentre) {
    // attackDistance 0.7 plus the target's body radius: 1.0 for an ordinary unit, 3.7 for a boss.
    struct Case {
        float targetRadius;
        float reach;
    };
    for (const Case c : {Case{0.3f, 1.0f}, Case{3.0f, 3.7f}}) {
        SCOPED_TRACE(c.targetRadius);
        TearDown();
        SetUp();
        ASSERT_NE(Setup({"Dretch"}, {{"Rifle man", "11"}}), nullptr);
        MakeDummies();
        MeleeUnit* alien = PlayerMelee(0);
        UnitBase* target = Enemy(0);
        ASSERT_NE(alien, nullptr);
        target->SetBodyRadius(c.targetRadius);
        board->StartBattle();
        // The unit sees the distance its last step left; `before` is the one from the step before.
        float before = Distance(alien, target), last = before;
        const int frames = RunUntil(
            [&] {
                if (alien->unitStatus == MeleeUnitState::ATTACK) return true;
                before = last;
                last = Distance(alien, target);
                return false;
            },
            500);
        ASSERT_GT(frames, 0) << "never reached its target";
        const float d = Distance(alien, target);
        EXPECT_LE(d, c.reach + 1e-4f);
        EXPECT_GT(before, c.reach);  // it walked in rather than starting inside
        EXPECT_GT(d, c.reach - 0.05f);  // and stopped at its first step inside
        EXPECT_TRUE(alien->InAttackRange());
        // Standing still while it strikes.
        const platform::Vector3 at = alien->transform()->position();
        Frames(30);
        EXPECT_NEAR(platform::Vector3::Distance(alien->transform()->position(), at), 0.0f, 1e-4f);
    }
}

TEST_F(MeleeLineTest, BlowsLandAfterTheWindUpOncePerCoolDown) {
    ASSERT_NE(Setup({"Dretch"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    MeleeUnit* alien = PlayerMelee(0);
    UnitBase* target = Enemy(0);
    board->StartBattle();
    ASSERT_GT(RunUntil([&] { return alien->unitStatus == MeleeUnitState::ATTACK; }, 500), 0);
    const float attackFrom = platform::Time::time();
    std::vector<float> blows;
    std::int32_t heal = target->currenHeal;
    for (int i = 0; i < 300; ++i) {
        engine->Tick(kFrame);
        if (target->currenHeal != heal) {
            EXPECT_EQ(heal - target->currenHeal, alien->dame);
            heal = target->currenHeal;
            blows.push_back(platform::Time::time());
        }
    }
    ASSERT_GE(blows.size(), 4u);
    // The first blow waits for the claws to land, well after the attack starts.
    EXPECT_GT(blows[0] - attackFrom, 0.2f);
    for (std::size_t i = 1; i < blows.size(); ++i) {
        const float gap = blows[i] - blows[i - 1];
        EXPECT_GE(gap, UnitBase::attackCountdown - 1e-3f) << "blow " << i;
        EXPECT_LE(gap, UnitBase::attackCountdown + 3 * kFrame) << "blow " << i;
    }
    EXPECT_TRUE(combattest::Errors().empty());
}

TEST_F(MeleeLineTest, ATargetThatStepsAwayIsMissedAndFollowedOnlyAfterTheCoolDown) {
    ASSERT_NE(Setup({"Dretch"}, {{"Rifle man", "1"}}), nullptr);
    MakeDummies();
    MeleeUnit* alien = PlayerMelee(0);
    UnitBase* target = Enemy(0);
    board->StartBattle();
    // The frame the attack starts (the cool-down begins), the target steps out of reach.
    ASSERT_GT(RunUntil([&] { return alien->unitStatus == MeleeUnitState::ATTACK && !alien->attackReady; }, 500), 0);
    platform::Vector3 away = target->transform()->position();
    away.z += 2.5f;
    target->transform()->SetPosition(away);
    const std::int32_t heal = target->currenHeal;
    const platform::Vector3 at = alien->transform()->position();
    int waited = 0;
    while (!alien->attackReady && waited < 200) {
        engine->Tick(kFrame);
        ++waited;
        if (alien->attackReady) break;
        EXPECT_EQ(alien->unitStatus, MeleeUnitState::ATTACK) << "frame " << waited;
        EXPECT_NEAR(platform::Vector3::Distance(alien->transform()->position(), at), 0.0f, 1e-4f) << "frame " << waited;
    }
    EXPECT_EQ(target->currenHeal, heal) << "the blow landed on a target out of reach";
    EXPECT_GE(static_cast<float>(waited) * kFrame, UnitBase::attackCountdown - 1e-3f);
    Frames(1);
    EXPECT_EQ(alien->unitStatus, MeleeUnitState::WALK);
    // It catches up and hits again.
    ASSERT_GT(RunUntil([&] { return target->currenHeal < heal; }, 300), 0);
}

TEST_F(MeleeLineTest, WhenTheTargetDiesMidCoolDownTheNextIsChosenOnlyAfterIt) {
    ASSERT_NE(Setup({"Dretch"}, {{"Rifle man", "1"}, {"Rifle man", "2"}}), nullptr);
    MakeDummies();
    MeleeUnit* alien = PlayerMelee(0);
    UnitBase* first = Enemy(0);
    UnitBase* second = Enemy(1);
    board->StartBattle();
    const std::int32_t full = first->currenHeal;
    ASSERT_GT(RunUntil([&] { return first->currenHeal < full; }, 500), 0);
    ASSERT_FALSE(alien->attackReady);
    first->Hit(first->currenHeal, true);
    ASSERT_TRUE(first->IsDead());
    int frames = 0;
    while (!alien->attackReady && frames < 200) {
        EXPECT_EQ(alien->unitTarget.get(), first) << "frame " << frames;
        engine->Tick(kFrame);
        ++frames;
    }
    ASSERT_TRUE(alien->attackReady);
    Frames(1);
    EXPECT_EQ(alien->unitTarget.get(), second);
    // The second stands 1.2 to the side: out of reach, so the unit walks to it and strikes it.
    EXPECT_EQ(alien->unitStatus, MeleeUnitState::WALK);
    const std::int32_t heal = second->currenHeal;
    ASSERT_GT(RunUntil([&] { return second->currenHeal < heal; }, 300), 0);
    EXPECT_TRUE(combattest::Errors().empty());
}

TEST_F(MeleeLineTest, ATargetRemovedMidBlowIsLoggedOnceAndAnotherIsChosen) {
    ASSERT_NE(Setup({"Dretch"}, {{"Rifle man", "1"}, {"Rifle man", "2"}}), nullptr);
    MakeDummies();
    MeleeUnit* alien = PlayerMelee(0);
    UnitBase* first = Enemy(0);
    UnitBase* second = Enemy(1);
    board->StartBattle();
    ASSERT_GT(RunUntil([&] { return alien->unitStatus == MeleeUnitState::ATTACK && !alien->attackReady; }, 500), 0);
    ASSERT_EQ(alien->unitTarget.get(), first);
    // The claws are still in the air when the target's object goes away without dying.
    first->ClearDependentComponent();
    platform::Destroy(first->gameObject());
    const std::int32_t heal = second->currenHeal;
    ASSERT_GT(RunUntil([&] { return second->currenHeal < heal; }, 600), 0);
    EXPECT_EQ(alien->unitTarget.get(), second);
    Frames(100);
    const std::vector<std::string> errors = combattest::Errors();
    EXPECT_EQ(combattest::CountContaining(errors, "removed from the battle"), 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MeleeLineTest, AStunHaltsTheWalkAtOnceAndTheUnitGoesOnWhereItWas) {
    ASSERT_NE(Setup({"Dretch"}, {{"Rifle man", "11"}}), nullptr);
    MakeDummies();
    MeleeUnit* alien = PlayerMelee(0);
    board->StartBattle();
    ASSERT_GT(RunUntil([&] { return alien->unitStatus == MeleeUnitState::WALK; }, 100), 0);
    Frames(10);
    alien->AttackStun(0.5f);
    const platform::Vector3 at = alien->transform()->position();
    for (int i = 0; i < 20; ++i) {
        engine->Tick(kFrame);
        EXPECT_NEAR(platform::Vector3::Distance(alien->transform()->position(), at), 0.0f, 1e-4f) << "frame " << i;
        EXPECT_EQ(alien->unitStatus, MeleeUnitState::WALK);
    }
    ASSERT_GT(RunUntil([&] { return !alien->isStunning; }, 30), -1);
    Frames(10);
    EXPECT_GT(alien->transform()->position().z, at.z + 0.1f);
    EXPECT_EQ(alien->unitStatus, MeleeUnitState::WALK);
}

TEST_F(MeleeLineTest, ADeadBodySinksAndShrinksThenTheResetStandsItOnItsNode) {
    ASSERT_NE(Setup({"Dretch", "Dretch"}, {{"Rifle man", "11"}}), nullptr);
    MakeDummies();
    MeleeUnit* alien = PlayerMelee(0);
    board->StartBattle();
    Frames(20);
    ASSERT_TRUE(LentEffects().empty());
    alien->Hit(alien->currenHeal, true);
    ASSERT_TRUE(alien->IsDead());
    EXPECT_EQ(alien->unitStatus, MeleeUnitState::DEAD);
    const std::vector<platform::GameObject*> lent = LentEffects();
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_EQ(lent[0]->transform()->position(), alien->myCenter->position());
    EXPECT_FALSE(alien->myCollider->enabled());
    const platform::Vector3 diedAt = alien->transform()->position();
    auto y = [&] { return alien->transform()->position().y; };
    auto scale = [&] { return alien->transform()->localScale().x; };
    Frames(195);  // 3.9 s
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_NEAR(alien->transform()->position().x, diedAt.x, 1e-4f);  // it no longer walks
    Frames(55);  // 5 s
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -3.0f);
    Frames(110);  // 7.2 s
    EXPECT_NEAR(y(), -3.0f, 1e-3f);
    EXPECT_NEAR(scale(), 0.5f, 1e-3f);
    Frames(25);
    board->RefreshPlayer();
    Frames(1);
    EXPECT_EQ(alien->transform()->position(), alien->startPosition);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(alien->unitStatus, MeleeUnitState::IDLE);
    EXPECT_EQ(alien->currenHeal, alien->maxHeal);
    EXPECT_TRUE(alien->myCollider->enabled());
    Frames(300);  // no tween left to pull it down again
    EXPECT_EQ(alien->transform()->position(), alien->startPosition);
    EXPECT_TRUE(combattest::Errors().empty());
}

}  // namespace
