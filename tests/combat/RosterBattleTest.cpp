// The twenty shipped unit templates with their character classes: each one fights a mirror
// battle to the end without an error line, and the tyrant's heal on the real template.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/ScriptHolder.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/units/roster/TyrantAlienCharacter.h"
#include "foundation/SettingManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::TyrantAlienCharacter;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

// The board scene of the tests with the shipped templates and effects of resources/.
class RosterBattleTest : public combattest::CombatTest {
protected:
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
        if (Stackfront::ScriptHolder::instance) Stackfront::ScriptHolder::instance->bulletDestroyPool = pool;
    }
    void TearDown() override {
        Stackfront::SettingManager::graphicStatus = previousGraphic_;
        combattest::CombatTest::TearDown();
    }

private:
    bool previousGraphic_ = false;
};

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
    tyrant->regenHealRate = 100;

    struct Case {
        const char* what;
        std::int32_t before;  // health before the blow, as a drop from full
        std::int32_t after;   // health after it, as a drop from full
    };
    const std::int32_t dame = tyrant->dame;
    for (const Case& c : {Case{"full health stays full", 0, 0}, Case{"a small wound closes", dame / 2, 0},
                          Case{"a deep wound heals by its own damage", 3 * dame, 2 * dame}}) {
        SCOPED_TRACE(c.what);
        tyrant->healRegenEffect->Stop(true, true);
        tyrant->currenHeal = tyrant->maxHeal - c.before;
        tyrant->AttackMethod();
        EXPECT_EQ(tyrant->currenHeal, tyrant->maxHeal - c.after);
        EXPECT_TRUE(tyrant->healRegenEffect->isPlaying());
    }
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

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
        TearDown();
        SetUp();
        ASSERT_NE(Boot({m.code}, {combattest::Row({{m.enemyName, "2"}})}), nullptr);
        AddImpactPool();
        UnitBase* mine = board->GetPlayerInFloor(0);
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(board->enemyInFloor[0].get(), nullptr);
        EXPECT_EQ(board->enemyInFloor[0]->spawnCode, m.code);
        const Outcome o = FightUntilOutcome(120);
        EXPECT_GT(o.frames, 0) << "the battle never ended";
        EXPECT_TRUE(o.phase == UnitManager::BattlePhase::Won || o.phase == UnitManager::BattlePhase::Lost);
        // Let the last projectiles, volleys and effects play out.
        Seconds(3);
        for (const std::string& e : combattest::Errors()) ADD_FAILURE() << e;
        // Clearing a unit takes what it made outside itself with it.
        mine->ClearDependentComponent();
        Seconds(0.1f);
        for (const std::string& e : combattest::Errors()) ADD_FAILURE() << e;
    }
}

}  // namespace
