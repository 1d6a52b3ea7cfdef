// The marks that tell the sides apart in battle on the shipped templates: every unit's ring and
// health bar in its side's colour, the ring inside the node's tile and gone while the unit lies
// dead, and a crowd of aliens whose rings never merge into one blob.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/TeamPalette.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/GroundRing.h"
#include "platform/ui/Image.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::TeamPalette;
using Stackfront::UnitBase;

class TeamMarkerTest : public combattest::ShippedUnitsTest {
protected:
    std::vector<UnitBase*> Everyone() const {
        std::vector<UnitBase*> out;
        for (const auto& u : board->playerInFloor)
            if (u) out.push_back(u.get());
        for (const auto& u : board->enemyInFloor)
            if (u) out.push_back(u.get());
        return out;
    }
};

bool SameHue(platform::Color a, platform::Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

TEST_F(TeamMarkerTest, EveryUnitWearsItsSidesColourOnItsRingAndBar) {
    ASSERT_NE(Boot({"Dretch", "RifleMan", "Tank", "XenomorphRex", "MechanicalDino"},
                   {combattest::Row({{"Dretch", "4"}, {"Rifle man", "1"}, {"Tank", "2"}, {"Xenomorph Rex", "3"}})}),
              nullptr);
    engine->Tick(combattest::kFrame);
    const std::vector<UnitBase*> units = Everyone();
    ASSERT_EQ(units.size(), 9u);
    for (UnitBase* u : units) {
        SCOPED_TRACE(u->spawnCode + (u->IsEnemy() ? " (enemy)" : " (player)"));
        auto* ring = u->GetComponent<platform::GroundRing>();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->enabled());
        const platform::Color side = TeamPalette::Of(u->IsEnemy());
        EXPECT_TRUE(SameHue(ring->color, side));
        EXPECT_GT(ring->color.a, 0.5f);
        ASSERT_NE(u->healFill, nullptr);
        EXPECT_TRUE(SameHue(u->healFill->color, side));
        EXPECT_LE(ring->radius, UnitBase::teamRingMaxRadius) << "inside the node's tile";
    }
    // The side's colours are told apart by more than hue: orange is much lighter than blue.
    auto luma = [](platform::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(luma(TeamPalette::Enemy()) - luma(TeamPalette::Player()), 0.15f);
}

TEST_F(TeamMarkerTest, TheRingGoesWithTheDeathAndComesBackWithTheReset) {
    ASSERT_NE(Boot({"Dretch"}, {combattest::Row({{"Dretch", "2"}})}), nullptr);
    engine->Tick(combattest::kFrame);
    UnitBase* enemy = board->enemyInFloor[0].get();
    auto* ring = enemy->GetComponent<platform::GroundRing>();
    ASSERT_NE(ring, nullptr);
    board->StartBattle();
    Seconds(0.2f);
    enemy->Hit(enemy->maxHeal, true);
    EXPECT_FALSE(ring->enabled()) << "a body lying on the floor is nobody's";
    board->RefreshEnemy();
    EXPECT_TRUE(ring->enabled());
}

// Ten aliens a side walk into each other. The crowd separation keeps bodies a body radius apart,
// and a ring's edge is that radius, so rings touch but never pile up: over the whole battle no
// two living units' rings overlap by more than a fifth of their width.
TEST_F(TeamMarkerTest, ACrowdOfAliensKeepsTheirRingsApart) {
    ASSERT_NE(Boot({"Dretch", "Rapter", "Dretch", "Rapter", "Dretch", "Rapter", "Dretch", "Rapter", "Dretch", "Rapter"},
                   {combattest::Row({{"Dretch", "1,2,3,4,5"}, {"Raptor", "6,7,8,9,10"}})}),
              nullptr);
    engine->Tick(combattest::kFrame);
    board->StartBattle();
    float worst = 0;
    const int frames = RunUntil(
        [&] {
            std::vector<UnitBase*> alive;
            for (UnitBase* u : Everyone())
                if (u->IsAlive()) alive.push_back(u);
            for (std::size_t i = 0; i < alive.size(); ++i)
                for (std::size_t j = i + 1; j < alive.size(); ++j) {
                    const platform::Vector3 a = alive[i]->transform()->position(), b = alive[j]->transform()->position();
                    const float d = std::hypot(a.x - b.x, a.z - b.z);
                    const float ri = alive[i]->GetComponent<platform::GroundRing>()->radius;
                    const float rj = alive[j]->GetComponent<platform::GroundRing>()->radius;
                    worst = std::max(worst, (ri + rj - d) / (ri + rj));
                }
            return board->battlePhase != Stackfront::UnitManager::BattlePhase::Running;
        },
        60 * 60);
    ASSERT_GT(frames, 0) << "the battle is decided";
    EXPECT_LT(worst, 0.2f);
}

}  // namespace
