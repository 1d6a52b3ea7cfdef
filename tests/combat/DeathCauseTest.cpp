// Every death plays the same way on the shipped templates, whatever killed the unit: an alien
// falls, stays down and sinks; a soldier vanishes. The cases are the ways damage reaches a unit in
// a battle, including a meteor that lands after the battle was already decided.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/units/MeleeUnit.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::UnitBase;
using Stackfront::UnitManager;

class DeathCauseTest : public combattest::ShippedUnitsTest {
public:
    using combattest::CombatTest::Frames;

protected:
    static platform::Animator* AnimatorOf(UnitBase* u) {
        platform::GameObject* model = Stackfront::StaticFuction::FindChild(u->transform(), "Model");
        return model ? model->GetComponent<platform::Animator>() : nullptr;
    }

    // Frames until the unit is dead, at most `seconds`.
    bool RunUntilDead(UnitBase* u, float seconds) {
        return RunUntil([u] { return u->IsDead(); }, static_cast<int>(seconds / combattest::kFrame)) > 0;
    }
};

// How a cause kills: it gets the board with the battle running, the player's unit and the
// enemy; the enemy has 1 health left unless the case says otherwise.
struct Cause {
    const char* what;
    const char* player;  // the player's formation
    std::function<void(DeathCauseTest&, UnitManager*, UnitBase* mine, UnitBase* enemy)> kill;
};

TEST_F(DeathCauseTest, EveryCauseOfDeathPlaysTheSameFallAndSink) {
    auto meteorFalling = [](UnitBase* target, float seconds) {
        // The skill's meteor: a tween whose end hits the unit it was aimed at.
        platform::GameObject* rock = platform::Engine::Current().CreateGameObject("Meteor");
        platform::Ref<UnitBase> aimed(target);
        platform::tween::Tween::MoveY(rock->transform(), -1, seconds).OnComplete([aimed] {
            if (aimed) aimed->HitByMeteor(0.3f);
        });
    };
    const std::vector<Cause> causes = {
        {"an alien's blow", "Dretch", [](DeathCauseTest&, UnitManager*, UnitBase* mine, UnitBase*) { mine->dame = 50; }},
        {"a rifle shot", "RifleMan", [](DeathCauseTest&, UnitManager*, UnitBase* mine, UnitBase*) { mine->dame = 50; }},
        {"a meteor", "RifleMan", [&](DeathCauseTest&, UnitManager*, UnitBase*, UnitBase* enemy) { meteorFalling(enemy, 0.45f); }},
        {"a fire strike's burn", "RifleMan", [](DeathCauseTest&, UnitManager*, UnitBase*, UnitBase* enemy) { enemy->HitByFireStrike(50); }},
        {"poison", "RifleMan", [](DeathCauseTest&, UnitManager*, UnitBase*, UnitBase* enemy) { enemy->AttackPoison(5); }},
        {"a meteor while held by a snow boulder", "RifleMan",
         [&](DeathCauseTest&, UnitManager*, UnitBase*, UnitBase* enemy) {
             enemy->HitBySnowBoulder(3);
             meteorFalling(enemy, 0.45f);
         }},
        {"a meteor landing after the battle was lost", "RifleMan",
         [&](DeathCauseTest& t, UnitManager* board, UnitBase* mine, UnitBase* enemy) {
             meteorFalling(enemy, 0.45f);
             mine->Hit(1000000, true);  // the player's last unit falls: the enemies celebrate
             ASSERT_EQ(board->battlePhase, UnitManager::BattlePhase::Lost);
             t.Frames(2);
             ASSERT_EQ(enemy->StateName(), "VICTORY");
         }},
    };
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Boot({c.player}, {combattest::Row({{"Super Tytant", "7"}, {"Bulls eye", "12"}})}), nullptr);
        engine->Tick(combattest::kFrame);
        UnitBase* mine = board->GetPlayerInFloor(0);
        UnitBase* alien = board->enemyInFloor[0].get();
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(alien, nullptr);
        mine->dame = 0;
        mine->maxHeal = mine->currenHeal = 1000000;
        for (auto& e : board->enemyInFloor)
            if (e) e->dame = 0;
        alien->currenHeal = 1;
        board->StartBattle();
        Seconds(0.3f);
        c.kill(*this, board, mine, alien);
        ASSERT_TRUE(RunUntilDead(alien, 10)) << "the cause kills";
        platform::Animator* animator = AnimatorOf(alien);
        ASSERT_NE(animator, nullptr);
        EXPECT_FALSE(alien->myCollider->enabled());
        EXPECT_FALSE(alien->healCanvas->enabled());
        EXPECT_EQ(alien->StateName(), "DEAD");
        // It falls and stays down, frame after frame.
        std::vector<std::string> poses;
        for (int i = 0; i < 30; ++i) {
            engine->Tick(combattest::kFrame);
            poses.push_back(animator->GetCurrentStateName());
        }
        EXPECT_EQ(poses, std::vector<std::string>(30, "Dead"));
        // Then the body sinks into the floor and shrinks.
        Seconds(7.5f);
        EXPECT_FLOAT_EQ(alien->transform()->position().y, Stackfront::MeleeUnit::deadSinkHeight);
        EXPECT_FLOAT_EQ(alien->transform()->localScale().x, Stackfront::MeleeUnit::deadShrinkScale);
        EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    }
}

TEST_F(DeathCauseTest, ASoldierVanishesWhateverKilledIt) {
    const std::vector<std::pair<const char*, std::function<void(UnitBase*)>>> causes = {
        {"an attack", [](UnitBase* u) { u->Hit(5, false); }},
        {"a meteor", [](UnitBase* u) { u->HitByMeteor(0.3f); }},
        {"a burn", [](UnitBase* u) { u->HitByFireStrike(50); }},
        {"poison", [](UnitBase* u) { u->AttackPoison(5); }},
    };
    for (const auto& [what, kill] : causes) {
        SCOPED_TRACE(what);
        ASSERT_NE(Boot({"RifleMan"}, {combattest::Row({{"Bulls eye", "12"}, {"Dretch", "2"}})}), nullptr);
        engine->Tick(combattest::kFrame);
        UnitBase* mine = board->GetPlayerInFloor(0);
        UnitBase* sniper = board->enemyInFloor[0].get();
        ASSERT_NE(sniper, nullptr);
        mine->dame = 0;
        mine->maxHeal = mine->currenHeal = 1000000;
        sniper->dame = 0;
        sniper->currenHeal = 1;
        board->StartBattle();
        Seconds(0.3f);
        kill(sniper);
        ASSERT_TRUE(RunUntilDead(sniper, 5));
        EXPECT_FALSE(sniper->gameObject()->activeSelf());
        EXPECT_EQ(sniper->StateName(), "DEAD");
    }
}

}  // namespace
