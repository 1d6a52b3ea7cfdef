// Status and skill conditions on units: how each counts down, how a second application combines
// with a running one, which damage passes stone skin and armor, and that every pooled effect goes
// back to its pool however the condition ends (its own time, death, victory).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "platform/particles/ParticleSystem.h"

namespace {

using combattest::CombatTest;
using combattest::kFrame;
using combattest::ProbeMelee;
using combattest::ProbeRanged;
using Stackfront::UnitBase;

// Applies conditions to simple probe units, lets time pass and reads back health, remaining times,
// move speed and effect holders. An effect is lent by a pool in `pools`, sits in a holder field
// while its condition runs, and must be back in the idle stack once the holder is empty; wind and
// armor models are destroyed instead. The probes count calls such as deaths and skin removals, so
// repeated endings show up. Many tests first step half a second, which puts their checks between
// the whole-second ticks.
class StatusTest : public CombatTest {
protected:
    // The base setup must run before the scene is booted. A fatal failure here keeps gtest from
    // running the test body, so the tests can use the scene without checking it again.
    void SetUp() override {
        CombatTest::SetUp();
        ASSERT_NE(Boot(), nullptr);
    }
    // Health lost over each of the next `seconds` whole seconds. Callers start it half way between
    // two ticks, so a tick landing on a whole second is never split by frame rounding.
    std::vector<int> LossPerSecond(UnitBase* u, int seconds) {
        std::vector<int> out;
        int before = u->currenHeal;
        for (int s = 0; s < seconds; ++s) {
            Seconds(1);
            // Each entry is the loss of that second alone, because the starting value moves along
            // with it. Healing would appear as a negative number.
            out.push_back(before - u->currenHeal);
            before = u->currenHeal;
        }
        return out;
    }
    // Needs both references set, the effect directly under that parent, and the effect itself
    // switched on.
    static bool AttachedTo(const platform::Ref<platform::GameObject>& effect, const platform::Ref<platform::Transform>& parent) {
        return effect && parent && effect->transform()->parent() == parent.get() && effect->activeSelf();
    }
};

// Each poison runs its own three ticks, 15 + 9 = 24 health in all, and they share a single glow
// that must outlive the first poison.
TEST_F(StatusTest, TwoPoisonsOneSecondApartAddUpAndTheGlowStaysUntilTheLaterEnds) {
    ProbeMelee* u = MakeProbe("Poisoned", 1000);
    u->AttackPoison(5);
    ASSERT_TRUE(AttachedTo(u->poisonEffectHolder, u->poisonEffectParent));
    platform::GameObject* glow = u->poisonEffectHolder.get();
    Seconds(0.5f);
    // Applying poison does no damage by itself; the first tick comes a full second later.
    EXPECT_EQ(u->currenHeal, 1000);
    Seconds(0.5f);
    u->AttackPoison(3);  // one second later, as the first poison ticks for the first time
    EXPECT_EQ(u->poisonEffectHolder.get(), glow) << "one glow for both poisons";
    // Ticks: 5 at 1 s; 5+3 at 2 s; 5+3 at 3 s; 3 at 4 s.
    Seconds(0.5f);
    EXPECT_EQ(u->currenHeal, 995);
    Seconds(1);
    EXPECT_EQ(u->currenHeal, 987);
    Seconds(1);
    EXPECT_EQ(u->currenHeal, 979);
    EXPECT_TRUE(AttachedTo(u->poisonEffectHolder, u->poisonEffectParent)) << "the later poison still runs";
    Seconds(1);
    EXPECT_EQ(u->currenHeal, 976);
    EXPECT_FALSE(u->poisonEffectHolder);
    EXPECT_FALSE(glow->activeSelf());
    // One idle glow in the pool shows that the second poison did not borrow another.
    EXPECT_EQ(Idle(pools->poisonStack), 1u);
    EXPECT_EQ(u->poisonTime, 2);
    Seconds(2);
    EXPECT_EQ(u->currenHeal, 976);
}

TEST_F(StatusTest, PoisonIsOrdinaryDamageAndAKillingTickEndsIt) {
    ProbeMelee* u = MakeProbe("Skinned", 100);
    u->CreateStoneSkin(30);
    // The skin lasts 30 s here, so it is used up by hits and not by time: the first two ticks
    // spend its two charges and the third one hurts.
    u->AttackPoison(10);
    Seconds(0.5f);
    EXPECT_EQ(LossPerSecond(u, 3), (std::vector<int>{0, 0, 10})) << "the skin absorbs two ticks";
    // With 15 health the first tick leaves 5 and the second kills. A third would fall at 3 s, and
    // the later wait shows that it neither hits nor reports a second death.
    ProbeMelee* weak = MakeProbe("Weak", 15);
    weak->AttackPoison(10);
    Seconds(2.5f);
    EXPECT_TRUE(weak->IsDead());
    EXPECT_EQ(weak->deadCalls, 1);
    EXPECT_FALSE(weak->poisonEffectHolder);
    Seconds(2);
    EXPECT_EQ(weak->deadCalls, 1);
}

TEST_F(StatusTest, FreezeKeepsTheLongerTimeLeftAndEndsAtTheSpeedFromBefore) {
    struct Case {
        float second;
        float expectedLeft;
    };
    // At about 1 s left, a new freeze of 3 s wins and gives 3, while one of 0.5 s loses and leaves
    // 1.
    for (const Case c : {Case{3, 3}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.second);
        ProbeMelee* u = MakeProbe("Frozen", 100);
        u->AttackFreeze(0.4f, 2);
        EXPECT_TRUE(u->freezeRuning);
        EXPECT_FLOAT_EQ(u->moveSpeed, 10.0f);  // 50 - 100 x 0.4
        ASSERT_TRUE(AttachedTo(u->freezeEffectHolder, u->freezeEffectParent));
        while (u->remainTimeFreeze > 1.0f) engine->Tick(kFrame);
        // The loop above stops on a frame, so this is 1 s or slightly less; the comparison uses
        // the real value.
        const float left = u->remainTimeFreeze;
        u->AttackFreeze(0.9f, c.second);
        EXPECT_NEAR(u->remainTimeFreeze, std::max(left, c.second), 1e-5f);
        // The second freeze asks for 0.9. If that ratio were taken or added, the speed would no
        // longer be 10.
        EXPECT_FLOAT_EQ(u->moveSpeed, 10.0f) << "the running ratio stays";
        const int frames = RunUntil([&] { return !u->freezeRuning; }, 500);
        // The tolerance of two and a half frames covers the part of a frame lost before the second
        // freeze and the one in which the thaw is noticed.
        EXPECT_NEAR(frames * kFrame, c.expectedLeft, 2.5f * kFrame);
        EXPECT_FLOAT_EQ(u->moveSpeed, 100.0f) << "the thawed unit walks at its normal speed again";
        EXPECT_FALSE(u->freezeEffectHolder);
        // Ending the freeze already gave the speed back, so the reset must not add it a second
        // time.
        u->ResetUnitForNewBattle();
        EXPECT_FLOAT_EQ(u->moveSpeed, 100.0f);
    }
    EXPECT_EQ(Idle(pools->freezeStack), 1u) << "the second freeze reused the first one's effect";
}

// Freeze and wind run each add their own share: frozen 100 - 90, wind +50, both 60, whichever
// comes first and whichever ends first; the unit always ends at its normal 100.
TEST_F(StatusTest, FreezeAndWindrunStackInEitherOrderAndEndAtNormalSpeed) {
    platform::GameObject* windTemplate = engine->CreateGameObject("Wind");
    // The template stays inactive and serves only as the source for each runner's own wind effect.
    windTemplate->AddComponent<platform::ParticleSystem>();
    windTemplate->SetActive(false);
    platform::GameObject* start = engine->CreateGameObject("WindStart");
    struct Case {
        const char* name;
        bool freezeFirst;
        float freezeTime, windTime;
    };
    // The four cases cross the order of application with the order of ending, because a speed
    // saved and restored as a whole would come out right in some orders and wrong in others.
    for (const Case c : {Case{"freeze, wind; thaw first", true, 2, 4}, Case{"freeze, wind; wind ends first", true, 4, 2},
                         Case{"wind, freeze; thaw first", false, 2, 4}, Case{"wind, freeze; wind ends first", false, 4, 2}}) {
        SCOPED_TRACE(c.name);
        ProbeMelee* u = MakeProbe("Runner", 100);
        auto freeze = [&] { u->AttackFreeze(0.4f, c.freezeTime); };
        auto wind = [&] { u->Windrun(windTemplate, start->transform(), 0.5f, c.windTime); };
        if (c.freezeFirst) freeze();
        else wind();
        EXPECT_FLOAT_EQ(u->moveSpeed, c.freezeFirst ? 10.0f : 150.0f);
        if (c.freezeFirst) wind();
        else freeze();
        EXPECT_FLOAT_EQ(u->moveSpeed, 60.0f);
        // Three seconds lie between the two durations of 2 and 4 s, and the later check at 5 s
        // lies past both.
        Seconds(3);  // the shorter of the two has ended
        const bool thawed = c.freezeTime < c.windTime;
        EXPECT_EQ(u->freezeRuning, !thawed);
        // Taking back one share must leave the other intact: 100 + 50 = 150 with wind alone, 100 -
        // 90 = 10 with freeze alone.
        EXPECT_FLOAT_EQ(u->moveSpeed, thawed ? 150.0f : 10.0f);
        Seconds(2);
        EXPECT_FALSE(u->freezeRuning);
        EXPECT_FLOAT_EQ(u->remainTimeWindrunSpeed, 0.0f);
        EXPECT_FLOAT_EQ(u->moveSpeed, 100.0f);
    }
}

// Stuns add up, unlike freezes, where the longer one wins: 0.4 s left plus a new 1 s gives about
// 1.4 s.
TEST_F(StatusTest, StunAddsToTheTimeLeftAndEndsWithItsEffectReturned) {
    ProbeMelee* u = MakeProbe("Stunned", 100);
    u->AttackStun(1);
    EXPECT_TRUE(u->isStunning);
    ASSERT_TRUE(AttachedTo(u->stunEffectHolder, u->stunEffectParent));
    while (u->remainStunTime > 0.4f) engine->Tick(kFrame);
    const float left = u->remainStunTime;
    u->HitByBash(1);  // the bash skill stuns the same way
    EXPECT_NEAR(u->remainStunTime, left + 1, 1e-5f);
    // The frame limit makes a stun that never ends fail the test instead of hanging it.
    const int frames = RunUntil([&] { return !u->isStunning; }, 500);
    EXPECT_NEAR(frames * kFrame, left + 1, 2.5f * kFrame);
    EXPECT_FALSE(u->stunEffectHolder);
    EXPECT_EQ(Idle(pools->stunStack), 1u);
}

TEST_F(StatusTest, ConditionsOnADeadOrInactiveUnitAreIgnored) {
    ProbeMelee* dead = MakeProbe("Dead", 10);
    // Ten damage on ten health is an exact kill, so zero health already counts as dead.
    dead->Hit(10, true);
    ProbeMelee* hidden = MakeProbe("Hidden", 10);
    hidden->gameObject()->SetActive(false);
    for (ProbeMelee* u : {dead, hidden}) {
        SCOPED_TRACE(u->gameObject()->name);
        u->AttackPoison(5);
        u->AttackFreeze(0.4f, 2);
        u->AttackStun(2);
        EXPECT_FALSE(u->freezeRuning);
        EXPECT_FALSE(u->isStunning);
        // The remaining time must stay at zero as well; a stored time could otherwise start a stun
        // later.
        EXPECT_FLOAT_EQ(u->remainStunTime, 0.0f);
        EXPECT_FALSE(u->poisonEffectHolder);
    }
    // Two seconds would be room for poison ticks, so the unchanged health shows that no poison was
    // left waiting.
    Seconds(2);
    EXPECT_EQ(hidden->currenHeal, 10);
    EXPECT_EQ(dead->deadCalls, 1);
}

// Skin and armor are both up, so any damage treated as ordinary would be absorbed or cut to a
// tenth.
TEST_F(StatusTest, FireStrikeBurnsAFifthOfItsRatioPerSecondPastSkinAndArmor) {
    ProbeRanged* u = MakeProbe<ProbeRanged>("Burning", 200);
    u->CreateStoneSkin(30);
    u->CreateDragonArmor(0.9f);
    u->HitByFireStrike(50);  // 50 div 5 = 10 % of 200 a second
    ASSERT_TRUE(AttachedTo(u->burnEffectHolder, u->fireStrikeBurnParent));
    Seconds(0.5f);
    EXPECT_EQ(LossPerSecond(u, 3), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(u->remainStoneSkin, 2) << "burns are skill damage";
    // Three of the five ticks are used, leaving two.
    EXPECT_EQ(u->remainTimeFireStrikeBurn, 2);
    // At 95 a new burn would do 19 % of 200, which is 38 a tick, so the unchanged 20 shows that
    // the first ratio is kept.
    u->HitByFireStrike(95);  // renews the count; the damage per tick stays 20
    EXPECT_EQ(u->remainTimeFireStrikeBurn, 5);
    // Five ticks follow the renewal and the sixth second is free of damage.
    EXPECT_EQ(LossPerSecond(u, 6), (std::vector<int>{20, 20, 20, 20, 20, 0}));
    EXPECT_FALSE(u->burnEffectHolder);
    EXPECT_EQ(Idle(pools->burnStack), 1u);
}

TEST_F(StatusTest, FireStrikeRatioIsCutToWholeFifthsAndMeteorIsOneSkillHit) {
    struct Case {
        int heartRatio;
        int maxHeal;
        int perTick;
    };
    // Both divisions cut downward: 24 / 5 gives 4 %, so 4 of 100; 4 / 5 gives 0 and no damage; 100
    // / 5 gives 20 % of 37, which is 7.4 and becomes 7.
    for (const Case c : {Case{50, 200, 20}, Case{24, 100, 4}, Case{4, 1000, 0}, Case{100, 37, 7}}) {
        SCOPED_TRACE(c.heartRatio);
        ProbeMelee* u = MakeProbe("Burning", c.maxHeal);
        u->HitByFireStrike(c.heartRatio);
        // One and a half seconds hold exactly one burn tick.
        Seconds(1.5f);
        EXPECT_EQ(c.maxHeal - u->currenHeal, c.perTick);
    }
    ProbeMelee* m = MakeProbe("Meteor", 250);
    m->CreateStoneSkin(30);
    m->HitByMeteor(0.3f);
    EXPECT_EQ(m->currenHeal, 175);  // trunc(75) past the skin
    EXPECT_EQ(m->remainStoneSkin, 2);
}

// The third way to combine times: a second boulder neither adds nor keeps the longer hold but sets
// the time anew, even when that is shorter.
TEST_F(StatusTest, SnowBoulderHoldsOnTheGroundAndASecondBoulderReplacesTheTimeLeft) {
    ProbeMelee* u = MakeProbe("Held", 100);
    u->transform()->SetPosition({1.5f, 0.7f, -2});
    u->HitBySnowBoulder(2);
    EXPECT_TRUE(u->isSnowBoulder);
    ASSERT_TRUE(u->SnowBoulderHolder);
    platform::Transform* spike = u->SnowBoulderHolder->transform();
    EXPECT_TRUE(u->SnowBoulderHolder->activeSelf());
    EXPECT_NE(spike->parent(), u->transform()) << "the spikes stand on the ground, not on the unit";
    // The unit stands at height 0.7, yet the spikes take only its x and z and are put at height 0.
    EXPECT_EQ(spike->position(), (platform::Vector3{1.5f, 0, -2}));
    Seconds(0.5f);
    u->HitBySnowBoulder(0.5f);  // shorter: shortens the hold
    // About 1.5 s were still left of the first hold.
    EXPECT_FLOAT_EQ(u->remainSnowBoulderTime, 0.5f);
    const int frames = RunUntil([&] { return !u->isSnowBoulder; }, 500);
    EXPECT_NEAR(frames * kFrame, 0.5f, 2.5f * kFrame);
    EXPECT_FALSE(u->SnowBoulderHolder);
    EXPECT_EQ(Idle(pools->snowBoulderStack), 1u);
}

// Casts at 0 s and 2 s start timers that fire at 3 s and 5 s. The first one removes the skin
// although it was renewed, and the second must not count as another removal.
TEST_F(StatusTest, StoneSkinEndsAtItsTimeAndEveryCastKeepsItsOwnTimer) {
    ProbeRanged* u = MakeProbe<ProbeRanged>("Skinned", 100);
    u->CreateStoneSkin(3);
    Seconds(2);
    u->CreateStoneSkin(3);  // renews the count; the first timer still ends the skin at 3 s
    EXPECT_EQ(u->remainStoneSkin, 2);
    // Now at 3.2 s, past the first timer but well before the second.
    Seconds(1.2f);
    EXPECT_EQ(u->remainStoneSkin, 0);
    EXPECT_EQ(u->stoneSkinRemovals, 1);
    Seconds(2);
    EXPECT_EQ(u->stoneSkinRemovals, 1) << "the second timer finds no skin left";
    // An ordinary hit now costs its full 10, so no charge was left behind.
    u->Hit(10, false);
    EXPECT_EQ(u->currenHeal, 90);
}

// The renewal at 3 s moves the end from 5 s to 8 s while the ratio stays at the first cast's 0.5.
TEST_F(StatusTest, DragonArmorLastsFiveSecondsAndARenewalKeepsTheFirstRatio) {
    ProbeMelee* u = MakeProbe("Armored", 1000);
    u->CreateDragonArmor(0.5f);
    EXPECT_FLOAT_EQ(u->blockDameRatioDragonArmor, 0.5f);
    Seconds(3);
    u->CreateDragonArmor(0.9f);
    EXPECT_FLOAT_EQ(u->remainDragonArmorLifeTime, 5.0f);
    EXPECT_FLOAT_EQ(u->blockDameRatioDragonArmor, 0.5f);
    // At 7.8 s the armor is still up only because of the renewal, so a hit of 100 costs 50. At 8.2
    // s the same hit costs all 100.
    Seconds(4.8f);
    u->Hit(100, false);
    EXPECT_EQ(u->currenHeal, 950);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(u->blockDameRatioDragonArmor, 0.0f);
    u->Hit(100, false);
    EXPECT_EQ(u->currenHeal, 850);
}

TEST_F(StatusTest, AMissingArmorModelIsReportedOnceAndTheArmorStillBlocks) {
    // The test resources have no armor model.
    platform::Log::Drain();
    ProbeMelee* u = MakeProbe("Armored", 1000);
    u->CreateDragonArmor(0.5f);
    // Lets the first armor run out, so the second cast is a fresh one that needs the model again
    // and could report it again.
    Seconds(5.5f);
    u->CreateDragonArmor(0.5f);
    u->Hit(100, false);
    EXPECT_EQ(u->currenHeal, 950);
    // Blocking depends on the ratio, not on the model, so the armor works with an empty holder.
    EXPECT_FALSE(u->dragonArmorHolder);
    EXPECT_EQ(combattest::CountContaining(combattest::Errors(), "DragonArmor"), 1);
}

TEST_F(StatusTest, ArmorModelSpinsUnderItsParentAndGoesWithTheArmor) {
    // A model the unit already holds (the test resources have none) is shown, turned, then destroyed.
    ProbeMelee* u = MakeProbe("Armored", 1000);
    platform::GameObject* model = engine->CreateGameObject("ArmorModel");
    model->SetActive(false);
    u->dragonArmorPrefabs = model;
    u->CreateDragonArmor(0.2f);
    ASSERT_TRUE(u->dragonArmorHolder);
    platform::Transform* armor = u->dragonArmorHolder.get();
    EXPECT_EQ(armor->parent(), u->dragonArmorParent.get());
    Seconds(0.9f);
    const float yaw = armor->localEulerAngles().y;
    // Nine tenths of a second at that rate is 90 degrees; the 4 degrees of slack equal 0.04 s of
    // turning.
    EXPECT_NEAR(yaw, 90.0f, 4.0f);  // 100 degrees a second
    Seconds(4.5f);
    EXPECT_FALSE(u->dragonArmorHolder);
    // Destruction is carried out later than it is asked for, so a tick runs first, and children
    // still marked for it are not counted.
    engine->Tick(kFrame);
    int left = 0;
    for (const auto& child : u->dragonArmorParent->gameObject()->children()) left += !child->pendingDestroy();
    EXPECT_EQ(left, 0);
    platform::Log::Drain();
}

// Each heal is 0.1 of 200, so 20 health, and there is no cap at the full value.
TEST_F(StatusTest, LifeStealHealsPastFullHealthThreeTimesASecondApart) {
    ProbeMelee* u = MakeProbe("Thirsty", 200);
    u->ActiveLifeSteal(0.1f);
    EXPECT_EQ(u->currenHeal, 220) << "the first heal comes at once";
    ASSERT_TRUE(AttachedTo(u->lifeStealHolder, u->lifeStealParent));
    const platform::Vector3 e = u->lifeStealHolder->transform()->localEulerAngles();
    // The effect is turned by -90 degrees about x, which reads back as 270.
    EXPECT_NEAR(e.x, 270.0f, 1e-3f);
    Seconds(1.1f);
    EXPECT_EQ(u->currenHeal, 240);
    // Renewed at 1.1 s without an extra heal at once. The heals at 2, 3 and 4 s then lead from 240
    // to 300; with the new ratio each would have been 100.
    u->ActiveLifeSteal(0.5f);  // renews the ticks; the ratio of the running steal stays
    Seconds(1);
    EXPECT_EQ(u->currenHeal, 260);
    Seconds(2);
    EXPECT_EQ(u->currenHeal, 300);
    Seconds(1);
    EXPECT_EQ(u->currenHeal, 300);
    EXPECT_FALSE(u->lifeStealHolder);
    EXPECT_EQ(Idle(pools->lifeStealStack), 1u);
}

TEST_F(StatusTest, WindrunSpeedsUpMeleeUnitsOnlyWithAnOwnEffectThatGoesAtTheEnd) {
    platform::GameObject* windTemplate = engine->CreateGameObject("Wind");
    windTemplate->AddComponent<platform::ParticleSystem>();
    windTemplate->SetActive(false);
    platform::GameObject* start = engine->CreateGameObject("WindStart");

    ProbeRanged* archer = MakeProbe<ProbeRanged>("Archer", 100);
    // A ranged unit must ignore the call completely: no speed, no effect and no running time.
    archer->Windrun(windTemplate, start->transform(), 0.5f, 3);
    EXPECT_FLOAT_EQ(archer->moveSpeed, 100.0f);
    EXPECT_FALSE(archer->windrunHolder);
    EXPECT_FLOAT_EQ(archer->remainTimeWindrunSpeed, 0.0f);

    ProbeMelee* runner = MakeProbe("Runner", 100);
    runner->transform()->SetPosition({2, 0.5f, 1});
    runner->Windrun(windTemplate, start->transform(), 0.5f, 3);
    // The start marker is moved under the runner, on the ground at height 0, not at the runner's
    // own 0.5.
    EXPECT_EQ(start->transform()->position(), (platform::Vector3{2, 0, 1}));
    EXPECT_FLOAT_EQ(runner->moveSpeed, 150.0f);
    ASSERT_TRUE(AttachedTo(runner->windrunHolder, runner->windrunParent));
    platform::GameObject* own = runner->windrunHolder.get();
    // The runner holds a copy, so removing it at the end leaves the template usable for others.
    EXPECT_NE(own, windTemplate);
    Seconds(2);
    // Renewed at 2 s, the run now ends at 5 s instead of 3 s. Taking the new 0.9 would have given
    // 190, and adding it even more.
    runner->Windrun(windTemplate, start->transform(), 0.9f, 3);  // renewed; the bonus stays
    EXPECT_FLOAT_EQ(runner->moveSpeed, 150.0f);
    EXPECT_EQ(runner->windrunHolder.get(), own);
    // At 4.5 s the first duration is long over, so the speed is held by the renewal; the next step
    // goes to 5.2 s, past the end.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(runner->moveSpeed, 150.0f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(runner->moveSpeed, 100.0f);
    EXPECT_FALSE(runner->windrunHolder);
}

// Puts every condition of these tests on one unit at the same time and kills it, so that the
// cleanup on death is checked for each effect and each changed value.
TEST_F(StatusTest, DeathUnderEveryConditionReturnsEveryPooledEffect) {
    platform::GameObject* windTemplate = engine->CreateGameObject("Wind");
    windTemplate->AddComponent<platform::ParticleSystem>();
    windTemplate->SetActive(false);
    platform::GameObject* start = engine->CreateGameObject("WindStart");
    platform::GameObject* model = engine->CreateGameObject("ArmorModel");
    model->SetActive(false);

    ProbeMelee* u = MakeProbe("Doomed", 1000);
    u->dragonArmorPrefabs = model;
    u->AttackPoison(5);
    // The conditions given a duration of 10 s cannot end by themselves before the kill, so
    // whatever is gone afterwards went with the death.
    u->AttackFreeze(0.4f, 10);
    u->AttackStun(10);
    u->HitByFireStrike(50);
    u->HitBySnowBoulder(10);
    u->ActiveLifeSteal(0.01f);
    u->Windrun(windTemplate, start->transform(), 0.5f, 10);
    u->CreateDragonArmor(0.5f);
    u->CreateStoneSkin(10);
    Seconds(1.5f);
    // The holders are emptied on death, so the raw pointers are noted beforehand to check the
    // effects themselves later.
    std::vector<platform::GameObject*> lent;
    for (auto* h : {&u->poisonEffectHolder, &u->freezeEffectHolder, &u->stunEffectHolder, &u->burnEffectHolder,
                    &u->SnowBoulderHolder, &u->lifeStealHolder}) {
        ASSERT_TRUE(*h);
        lent.push_back(h->get());
    }
    platform::GameObject* wind = u->windrunHolder.get();
    ASSERT_NE(wind, nullptr);

    // The skin still has a charge here, as poison has spent just one of two. An ordinary hit would
    // be absorbed, so the kill relies on the true flag, which passes the skin.
    u->Hit(5000, true);
    ASSERT_TRUE(u->IsDead());
    for (auto* h : {&u->poisonEffectHolder, &u->freezeEffectHolder, &u->stunEffectHolder, &u->burnEffectHolder,
                    &u->SnowBoulderHolder, &u->lifeStealHolder})
        EXPECT_FALSE(*h);
    for (platform::GameObject* g : lent) {
        EXPECT_FALSE(g->activeSelf()) << g->name;
        EXPECT_NE(g->transform()->parent(), u->transform()) << g->name;
    }
    // Exactly one idle effect per pool rules out both a lost effect and one returned twice.
    for (const auto* kind : {&pools->poisonStack, &pools->freezeStack, &pools->stunStack, &pools->burnStack,
                             &pools->snowBoulderStack, &pools->lifeStealStack})
        EXPECT_EQ(Idle(*kind), 1u) << kind->stack.kind;
    // The wind effect is the unit's own copy and belongs to no pool, so it is destroyed rather
    // than returned.
    EXPECT_TRUE(wind->pendingDestroy());
    EXPECT_FALSE(u->isStunning);
    EXPECT_FALSE(u->freezeRuning);
    EXPECT_FALSE(u->isSnowBoulder);
    EXPECT_EQ(u->remainStoneSkin, 0);
    // The skin's own timer is still to come at 10 s; the removal counted here was made by the
    // death.
    EXPECT_EQ(u->stoneSkinRemovals, 1);
    EXPECT_FLOAT_EQ(u->blockDameRatioDragonArmor, 0.0f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 100.0f);  // windrun taken back, freeze given back
    EXPECT_FALSE(u->dragonArmorHolder);
    // Gives the engine a frame to carry out the pending destruction before the children are
    // counted.
    engine->Tick(kFrame);
    // Nothing but the unit's own parts is left on it: the wind and the armor went with the death.
    for (const auto& part : u->gameObject()->children())
        if (part->name != "Canvas") {
            EXPECT_EQ(part->transform()->childCount(), 0) << part->name;
        }
    // Nothing ticks on after death.
    Seconds(6);
    EXPECT_EQ(u->currenHeal, 0);
    EXPECT_EQ(u->deadCalls, 1);
}

}  // namespace
