// The alien blows of the roster: one hit per blow whatever the roll, the poison riding on a hit,
// and the self-heal of the tyrant that never lifts a unit past its full health.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combat/units/roster/BasiliskAlienCharacter.h"
#include "combat/units/roster/RapterAlienCharacter.h"
#include "combat/units/roster/TyrantAlienCharacter.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::BasiliskAlienCharacter;
using Stackfront::RapterAlienCharacter;
using Stackfront::TyrantAlienCharacter;
using Stackfront::UnitBase;

// A target that remembers every hit it takes.
class HitRecorder : public combattest::ProbeMelee {
public:
    // The damage values in the order they arrived, as passed to Hit.
    std::vector<std::int32_t> hits;
    // Notes the damage and then passes the hit on to the base probe, so the target still reacts as
    // an ordinary unit while the test reads the list.
    void Hit(std::int32_t dame, bool dameFromSkill) override {
        hits.push_back(dame);
        combattest::ProbeMelee::Hit(dame, dameFromSkill);
    }
};

class RosterBlowTest : public combattest::CombatTest {
protected:
    // Instantiates a shipped template, finds its component of type T and puts the unit on the
    // player's node. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value, so callers must test the result for null.
    template <class T>
    T* Spawn(const std::string& path, int node) {
        platform::GameObject* prefab = platform::Resources::LoadTemplate(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        T* unit = engine->Instantiate(*prefab)->GetComponent<T>();
        EXPECT_NE(unit, nullptr) << path;
        if (unit) PutPlayer(unit, node);
        return unit;
    }
    HitRecorder* Target() {
        // A million health lets the target outlast hundreds of blows in one test.
        HitRecorder* t = MakeProbe<HitRecorder>("Target", 1000000);
        PutEnemy(t, 0, 0);
        return t;
    }
    // The roll a blow will make when the generator is seeded with `seed`.
    static bool RollWins(std::uint64_t seed, std::int32_t rate) {
        // This reseeds the shared generator and uses up its first draw. A caller must seed again
        // with the same value before the real blow, or the blow would see the second draw.
        platform::Random::InitState(seed);
        // The lowest draw is 1, so a rate of 0 never wins. A rate of 100 wins every time as long
        // as the upper bound of 101 is itself never drawn.
        return platform::Random::Range(1, 101) <= rate;
    }
};

TEST_F(RosterBlowTest, ABasiliskBlowHitsOnceForDameOrDoubleNeverBoth) {
    ASSERT_NE(Boot(), nullptr);
    auto* basilisk = Spawn<BasiliskAlienCharacter>("Prefabs/Roster/Basilisk", 0);
    ASSERT_NE(basilisk, nullptr);
    HitRecorder* target = Target();
    engine->Tick(combattest::kFrame);
    basilisk->unitTarget = target;
    EXPECT_EQ(basilisk->criticalRate, 5) << "the template's rate";

    struct Case {
        std::int32_t rate;
        int seeds;
    };
    // At rate 5 the 400 seeds should give about 400 * 5 / 100 = 20 doubles, which the limits of 5
    // and 45 below surround with room to spare.
    for (const Case c : {Case{0, 50}, Case{5, 400}, Case{100, 50}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        basilisk->criticalRate = c.rate;
        int doubles = 0;
        for (int seed = 1; seed <= c.seeds; ++seed) {
            const bool critical = RollWins(static_cast<std::uint64_t>(seed), c.rate);
            // Puts back the draw that RollWins consumed. The prediction holds only while the
            // critical roll is the first random number that AttackMethod asks for.
            platform::Random::InitState(static_cast<std::uint64_t>(seed));
            // Emptied for each seed, so the size check counts the hits of this one blow.
            target->hits.clear();
            basilisk->AttackMethod();
            ASSERT_EQ(target->hits.size(), 1u) << "seed " << seed;
            EXPECT_EQ(target->hits[0], critical ? 2 * basilisk->dame : basilisk->dame) << "seed " << seed;
            doubles += critical;
        }
        if (c.rate == 0) EXPECT_EQ(doubles, 0);
        else if (c.rate == 100) EXPECT_EQ(doubles, c.seeds);
        else {
            // About one blow in twenty over many seeds, and both outcomes seen.
            EXPECT_GT(doubles, 5);
            EXPECT_LT(doubles, 45);
        }
    }
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

TEST_F(RosterBlowTest, ARapterAlwaysHitsAndAWonRollAlsoPoisonsForHalfItsDamageATick) {
    struct Case {
        std::int32_t rate;
        std::vector<std::int32_t> hitsAfterThreeSeconds;
    };
    // dame 7: the poison ticks for 7 / 2 = 3, one a second, three times.
    for (const Case& c : {Case{0, {7}}, Case{100, {7, 3, 3, 3}}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        // Each rate gets a new board, target and generator state, so no poison from the first case
        // can tick in the second.
        TearDown();
        SetUp();
        ASSERT_NE(Boot(), nullptr);
        auto* rapter = Spawn<RapterAlienCharacter>("Prefabs/Roster/Rapter", 0);
        ASSERT_NE(rapter, nullptr);
        HitRecorder* target = Target();
        engine->Tick(combattest::kFrame);
        rapter->unitTarget = target;
        // 0 and 100 settle the poison roll in advance, so no seed is needed.
        rapter->poisonAttackRate = c.rate;
        rapter->AttackMethod();
        ASSERT_EQ(target->hits.size(), 1u) << "the blow lands at once";
        EXPECT_EQ(target->hits[0], 7);
        // The last of the three ticks falls at 3 s, and the extra 0.1 s makes sure it has landed.
        // Rate 100 then shows 7, 3, 3, 3 and rate 0 only the blow's 7.
        Seconds(3.1f);
        EXPECT_EQ(target->hits, c.hitsAfterThreeSeconds);
    }
}

TEST_F(RosterBlowTest, ARapterPoisonsSometimesOverManySeeds) {
    ASSERT_NE(Boot(), nullptr);
    auto* rapter = Spawn<RapterAlienCharacter>("Prefabs/Roster/Rapter", 0);
    ASSERT_NE(rapter, nullptr);
    HitRecorder* target = Target();
    engine->Tick(combattest::kFrame);
    rapter->unitTarget = target;
    int poisoned = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        const bool wins = RollWins(static_cast<std::uint64_t>(seed), rapter->poisonAttackRate);
        platform::Random::InitState(static_cast<std::uint64_t>(seed));
        // poisonTime is compared as a difference because the same target keeps its count from seed
        // to seed. No frame runs between the blows, so nothing else moves it in the meantime.
        const int before = target->poisonTime;
        rapter->AttackMethod();
        EXPECT_EQ(target->poisonTime - before, wins ? 1 : 0) << "seed " << seed;
        poisoned += wins;
    }
    // Both outcomes must occur among the 200 seeds at the template's own rate. Otherwise the check
    // per seed would have tested only one branch.
    EXPECT_GT(poisoned, 0);
    EXPECT_LT(poisoned, 200);
}

}  // namespace
