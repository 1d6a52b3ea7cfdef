/*
 * Checks how particle effects are lent from one stack per kind and how they get back. A get pops
 * the newest idle effect, or copies the kind's template when the stack is empty, and hands it out
 * inactive for the caller to place and switch on. Held kinds return when the caller passes them to
 * the matching return method. The others carry a recall component that looks every half second
 * after activation whether the particles have ended. Tables of member pointers let one test body
 * run over many kinds, and the waits are chosen around the particle lifetimes.
 */
#include <memory>
#include <string>
#include <vector>

#include "combat/effects/ParticleAutoDisable.h"
#include "combat/effects/ParticleAutoRecallToStack.h"
#include "tests/combat/EffectTestSupport.h"

namespace effecttest {
namespace {

using Stackfront::BulletDestroyPool;
using Stackfront::EffectPoolManager;
using Stackfront::EffectStack;
using Stackfront::ParticleAutoRecallToStack;
using platform::ParticleSystem;

using PoolGet = ParticleSystem* (EffectPoolManager::*)();
using PoolReturn = void (EffectPoolManager::*)(ParticleSystem*);

// A row for an effect that comes back by itself, so it names no return method.
struct SelfReturningKind {
    const char* name;  // template object name
    PoolGet get;
    // A pointer to a data member, not an address. The table can thus exist before any manager does
    // and serve each one the tests create, as in `(pools->*k.pool).stack`.
    Stackfront::EffectPoolManager::StackPool EffectPoolManager::*pool;
};

// A row for an effect the caller must give back. Its get, return and stack have to belong to one
// kind, otherwise the count after a return would be read from the wrong stack.
struct HeldKind {
    const char* name;
    PoolGet get;
    PoolReturn giveBack;
    Stackfront::EffectPoolManager::StackPool EffectPoolManager::*pool;
};

// The table is built on the first call and lasts until the program ends, so handing out a
// reference is fine. It holds no state of a single test.
const std::vector<SelfReturningKind>& SelfReturningKinds() {
    static const std::vector<SelfReturningKind> kinds = {
        {"NukeEnergy", &EffectPoolManager::GetNukeEnergy, &EffectPoolManager::nukeEnergy},
        {"MergerUnit", &EffectPoolManager::GetMergerPool, &EffectPoolManager::mergerStack},
        {"DeadEffect", &EffectPoolManager::GetDeadPool, &EffectPoolManager::deadStack},
        {"MeleeDeadEffect", &EffectPoolManager::GetMeleeDeadPool, &EffectPoolManager::meleeDeadStack},
        {"FireStrike", &EffectPoolManager::GetFireStrikePool, &EffectPoolManager::firestrikeStack},
        {"StartPoisoned", &EffectPoolManager::GetStartPoisonedPool, &EffectPoolManager::startPoisonedStack},
        {"StartCritical", &EffectPoolManager::GetStartCriticalPool, &EffectPoolManager::startCriticalStack},
        {"StartStun", &EffectPoolManager::GetStartStunPool, &EffectPoolManager::startStunStack},
        {"StartHealRegen", &EffectPoolManager::GetStartHealthPool, &EffectPoolManager::startHealthStack},
        {"StartFreeze", &EffectPoolManager::GetStartFreezePool, &EffectPoolManager::startFreezeStack},
        {"RedWarlordAttackEffect", &EffectPoolManager::GetRedWarlordAttackPool, &EffectPoolManager::redWarlordAttackStack},
    };
    return kinds;
}

// `name` has to match the template's object name, which can differ from the method names:
// "IceSpike" is lent by GetSnowBoulderPool.
const std::vector<HeldKind>& HeldKinds() {
    static const std::vector<HeldKind> kinds = {
        {"MergerSuggest", &EffectPoolManager::GetMergerSuggestPool, &EffectPoolManager::ReturnMergerSuggestPool,
         &EffectPoolManager::mergerSuggestStack},
        {"Poisoned", &EffectPoolManager::GetPoisonPool, &EffectPoolManager::ReturnPoisonPool, &EffectPoolManager::poisonStack},
        {"Freeze", &EffectPoolManager::GetFreezePool, &EffectPoolManager::ReturnFreezePool, &EffectPoolManager::freezeStack},
        {"Stun", &EffectPoolManager::GetStunPool, &EffectPoolManager::ReturnStunPool, &EffectPoolManager::stunStack},
        {"Burn", &EffectPoolManager::GetBurnPool, &EffectPoolManager::ReturnBurnPool, &EffectPoolManager::burnStack},
        {"IceSpike", &EffectPoolManager::GetSnowBoulderPool, &EffectPoolManager::ReturnSnowBoulderPool,
         &EffectPoolManager::snowBoulderStack},
        {"StoneSkin", &EffectPoolManager::GetStoneSkinPool, &EffectPoolManager::ReturnStoneSkinPool, &EffectPoolManager::stoneSkinStack},
        {"LifeSteal", &EffectPoolManager::GetLifeStealPool, &EffectPoolManager::ReturnLifeStealPool, &EffectPoolManager::lifeStealStack},
    };
    return kinds;
}

// Here the member pointer leads straight to an EffectStack, so it is used without the `.stack`
// step that the other two tables need. `remove` destroys one idle effect of the kind.
struct ImpactKind {
    const char* name;
    ParticleSystem* (BulletDestroyPool::*get)();
    void (BulletDestroyPool::*remove)();
    EffectStack BulletDestroyPool::*stack;
};

const std::vector<ImpactKind>& ImpactKinds() {
    static const std::vector<ImpactKind> kinds = {
        {"BazookaBulletDestroy", &BulletDestroyPool::GetBazookaBulletDestroy, &BulletDestroyPool::RemoveABazookaBulletDestroyEF,
         &BulletDestroyPool::bazookaBulletDestroyPool},
        {"HelicopterBulletDestroy", &BulletDestroyPool::GetHelicopterBulletDestroy, &BulletDestroyPool::RemoveAHelicopterBulletDestroyEF,
         &BulletDestroyPool::helicopterBulletDestroyPool},
        {"TankBulletDestroy", &BulletDestroyPool::GetTankBulletDestroy, &BulletDestroyPool::RemoveATankBulletDestroyEF,
         &BulletDestroyPool::tankBulletDestroyPool},
        {"BullEyesBulletDestroy", &BulletDestroyPool::GetBullEyesBulletDestroy, &BulletDestroyPool::RemoveABullEyesBulletDestroyEF,
         &BulletDestroyPool::bullEyesBulletDestroyPool},
        {"BladeWolfBulletDestroy", &BulletDestroyPool::GetBladeWolfBulletDestroy, &BulletDestroyPool::RemoveABladeWolfBulletDestroyEF,
         &BulletDestroyPool::bladeWolfBulletDestroyPool},
    };
    return kinds;
}

// ---- every kind is wired to its own template and mode ----

TEST_F(EffectTest, EveryGetHandsOutAnInactiveEffectOfItsOwnKindUnderTheManager) {
    EffectPoolManager* pools = MakePools();
    BulletDestroyPool* impacts = MakeImpactPools();
    EXPECT_TRUE(ErrorLines().empty());
    for (const auto& k : SelfReturningKinds()) {
        SCOPED_TRACE(k.name);
        ParticleSystem* fx = (pools->*k.get)();
        ASSERT_NE(fx, nullptr);
        // The name is searched for and not compared whole, so an instance may carry additions to
        // its template's name.
        EXPECT_NE(fx->gameObject()->name.find(k.name), std::string::npos) << fx->gameObject()->name;
        // Being inactive gives the caller time to place the effect before it shows, and the recall
        // clock does not run yet.
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        EXPECT_EQ(fx->transform()->parent(), pools->transform());
        auto* recall = fx->GetComponent<ParticleAutoRecallToStack>();
        ASSERT_NE(recall, nullptr);
        // The name cannot tell DeadEffect from MeleeDeadEffect, as one contains the other. The
        // address of the stack can.
        EXPECT_EQ(recall->poolManager.get(), &(pools->*k.pool).stack);
    }
    for (const auto& k : HeldKinds()) {
        SCOPED_TRACE(k.name);
        ParticleSystem* fx = (pools->*k.get)();
        ASSERT_NE(fx, nullptr);
        EXPECT_NE(fx->gameObject()->name.find(k.name), std::string::npos) << fx->gameObject()->name;
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        EXPECT_EQ(fx->GetComponent<ParticleAutoRecallToStack>(), nullptr);
        (pools->*k.giveBack)(fx);
        // Giving the effect back at once proves that the get and return of this row use the stack
        // the row names.
        EXPECT_EQ((pools->*k.pool).stack.Count(), 1u);
    }
    for (const auto& k : ImpactKinds()) {
        SCOPED_TRACE(k.name);
        ParticleSystem* fx = (impacts->*k.get)();
        ASSERT_NE(fx, nullptr);
        EXPECT_NE(fx->gameObject()->name.find(k.name), std::string::npos) << fx->gameObject()->name;
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        EXPECT_EQ(fx->transform()->parent(), impacts->transform());
        auto* recall = fx->GetComponent<ParticleAutoRecallToStack>();
        ASSERT_NE(recall, nullptr);
        EXPECT_EQ(recall->poolManager.get(), &(impacts->*k.stack));
    }
    EXPECT_TRUE(ErrorLines().empty());
}

// ---- held effects ----

TEST_F(EffectTest, HeldEffectsComeBackLastInFirstOut) {
    EffectPoolManager* pools = MakePools();
    // Three effects are out together, so the stack is empty at each of these gets.
    ParticleSystem* a = pools->GetPoisonPool();
    ParticleSystem* b = pools->GetPoisonPool();
    ParticleSystem* c = pools->GetPoisonPool();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c) << "an empty stack always makes a new effect";
    pools->ReturnPoisonPool(a);
    pools->ReturnPoisonPool(b);
    pools->ReturnPoisonPool(c);
    EXPECT_EQ(pools->GetPoisonPool(), c);
    EXPECT_EQ(pools->GetPoisonPool(), b);
    EXPECT_EQ(pools->GetPoisonPool(), a);
    // Six gets have produced three objects, which shows that the last three made nothing new.
    EXPECT_EQ(LiveChildren(pools->gameObject()), 3);
    // The kinds never share a stack.
    pools->ReturnPoisonPool(a);
    // If the kinds shared a stack, this get would pop `a`, the effect just given back.
    EXPECT_NE(pools->GetFreezePool(), a);
    EXPECT_EQ(pools->GetPoisonPool(), a);
}

TEST_F(EffectTest, HeldEffectLoopsOnItsCarrierUntilGivenBackThenReturnsHome) {
    EffectPoolManager* pools = MakePools();
    platform::GameObject* unit = engine->CreateGameObject("Unit");
    unit->transform()->SetPosition({3, 0, 2});
    ParticleSystem* fx = pools->GetStunPool();
    ASSERT_NE(fx, nullptr);
    // The caller moves and activates the effect itself. The pool did neither when it lent it.
    fx->transform()->SetParent(unit->transform(), false);
    fx->gameObject()->SetActive(true);
    // Six half-second checks go by in this time, so a recall would have happened.
    Seconds(3);
    EXPECT_TRUE(fx->gameObject()->activeSelf()) << "a held effect is never recalled by itself";
    EXPECT_TRUE(fx->IsAlive());
    EXPECT_EQ(pools->stunStack.stack.Count(), 0u);

    pools->ReturnStunPool(fx);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->transform()->parent(), pools->transform()) << "idle effects live under the manager";
    EXPECT_EQ(pools->stunStack.stack.Count(), 1u);
    // The carrier dying later does not take the idle effect along.
    platform::Destroy(unit);
    Frames(1);
    // Getting the same pointer back shows that the effect outlived its former carrier and stayed
    // on the stack.
    EXPECT_EQ(pools->GetStunPool(), fx);
}

TEST_F(EffectTest, GivingBackTwiceNoneOrADestroyedEffectKeepsTheStackSound) {
    EffectPoolManager* pools = MakePools();
    ParticleSystem* fx = pools->GetBurnPool();
    ASSERT_NE(fx, nullptr);
    pools->ReturnBurnPool(fx);
    // A second push of the same effect would later lend it to two users at once, so the repeated
    // return must be ignored.
    pools->ReturnBurnPool(fx);
    pools->ReturnBurnPool(nullptr);
    EXPECT_EQ(pools->burnStack.stack.Count(), 1u);

    // An effect that died with its carrier while out is simply gone; the next get makes a new one.
    ParticleSystem* out = pools->GetBurnPool();
    platform::GameObject* unit = engine->CreateGameObject("Unit");
    out->transform()->SetParent(unit->transform(), false);
    out->gameObject()->SetActive(true);
    // Must be made before the carrier is destroyed. The Ref turns empty when its target dies,
    // while the plain pointer `out` would keep its stale address.
    platform::Ref<ParticleSystem> held(out);
    platform::Destroy(unit);
    Frames(1);
    EXPECT_FALSE(held);
    // The Ref is empty by now, so this amounts to returning null.
    pools->ReturnBurnPool(held.get());
    // The get before the carrier died had emptied the stack, so this one has to make a new effect.
    ParticleSystem* fresh = pools->GetBurnPool();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->gameObject(), nullptr);
    EXPECT_TRUE(ErrorLines().empty());
}

// ---- self-returning effects ----

TEST_F(EffectTest, SelfReturningEffectIsBackOnItsStackAtTheFirstCheckAfterItsParticlesEnd) {
    EffectPoolManager* pools = MakePools();
    ParticleSystem* fx = pools->GetDeadPool();
    Play(fx, {1, 0, 1});
    // Its particles are gone after 0.3 s, but the first check is at 0.5 s.
    Seconds(0.4f);
    EXPECT_FALSE(fx->IsAlive());
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_EQ(pools->deadStack.stack.Count(), 0u);
    // The total is now 0.54 s, a little past the check at 0.5 s to leave room for frame steps.
    Seconds(0.14f);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(pools->deadStack.stack.Count(), 1u);
    EXPECT_EQ(pools->GetDeadPool(), fx);
    // One child in all: the second get lent the returned effect and made no copy.
    EXPECT_EQ(LiveChildren(pools->gameObject()), 1);
}

TEST_F(EffectTest, SelfReturningEffectStillAliveAtACheckWaitsForTheNextOne) {
    EffectPoolManager* pools = MakePools();
    ParticleSystem* fx = pools->GetNukeEnergy();  // its particles live 0.8 s
    Play(fx);
    // The checks come at 0.5 s and 1.0 s and the particles end at 0.8 s. The three waits stop at
    // 0.6, 0.9 and 1.04 s, so the effect is seen alive, then ended but not yet recalled, then
    // back.
    Seconds(0.6f);
    EXPECT_TRUE(fx->gameObject()->activeSelf()) << "alive at the 0.5 s check";
    Seconds(0.3f);
    EXPECT_TRUE(fx->gameObject()->activeSelf()) << "dead now, but the next check is at 1.0 s";
    Seconds(0.14f);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(pools->nukeEnergy.stack.Count(), 1u);
}

TEST_F(EffectTest, SelfReturningEffectPlacedOnAUnitComesHomeAndEachUseIsRecalledAgain) {
    BulletDestroyPool* impacts = MakeImpactPools();
    platform::GameObject* unit = engine->CreateGameObject("Unit");
    // Repeated use shows that the recall clock starts afresh with every activation and not just
    // with the first.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        ParticleSystem* fx = impacts->GetTankBulletDestroy();
        ASSERT_NE(fx, nullptr);
        fx->transform()->SetParent(unit->transform(), false);
        fx->gameObject()->SetActive(true);
        Seconds(0.6f);
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        // The recall has to undo the caller's SetParent. An idle effect left under the unit would
        // be destroyed along with it.
        EXPECT_EQ(fx->transform()->parent(), impacts->transform());
        EXPECT_EQ(impacts->tankBulletDestroyPool.Count(), 1u);
    }
    // Three uses took one object, so the second and third came from the stack.
    EXPECT_EQ(LiveChildren(impacts->gameObject()), 1);
}

TEST_F(EffectTest, SelfReturningKindWhoseTemplateLacksTheRecallStillComesBack) {
    BulletDestroyPool* impacts = MakeImpactPools();
    // A template made in code, outside any scene, without the recall component.
    auto puff = std::make_unique<platform::GameObject>("Puff");
    auto* ps = puff->AddComponent<ParticleSystem>();
    // The system plays once for 0.1 s and emits nothing over time, so it has ended well before the
    // first check at 0.5 s.
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->emission.rateOverTime = 0;
    // Set before the first get, which finds the stack empty and copies the template held here. The
    // test keeps ownership through `puff`, which must live as long as the manager may copy from
    // it.
    impacts->tankBulletDestroyEF = puff.get();
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        ParticleSystem* fx = impacts->GetTankBulletDestroy();
        ASSERT_NE(fx, nullptr);
        // The template has no such component, so the get itself must have added it to the
        // instance.
        ASSERT_NE(fx->GetComponent<ParticleAutoRecallToStack>(), nullptr);
        Play(fx);
        Seconds(0.6f);
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        EXPECT_EQ(impacts->tankBulletDestroyPool.Count(), 1u);
    }
}

TEST_F(EffectTest, TenDeathsInOneFrameMakeTenEffectsAndTheNextTenMakeNone) {
    EffectPoolManager* pools = MakePools();
    std::vector<ParticleSystem*> first;
    // No effect comes back within this loop, so every get finds an empty stack and makes a new
    // one.
    for (int i = 0; i < 10; ++i) {
        first.push_back(pools->GetMeleeDeadPool());
        Play(first.back(), {static_cast<float>(i), 0, 0});
    }
    EXPECT_EQ(LiveChildren(pools->gameObject()), 10);
    Seconds(0.6f);
    EXPECT_EQ(pools->meleeDeadStack.stack.Count(), 10u);
    // These ten gets pop the ten idle effects. An eleventh at the same time would make another.
    for (int i = 0; i < 10; ++i) Play(pools->GetMeleeDeadPool());
    EXPECT_EQ(LiveChildren(pools->gameObject()), 10) << "the stack grew to the most used at once";
    EXPECT_EQ(pools->meleeDeadStack.stack.Count(), 0u);
    Seconds(0.6f);
    EXPECT_EQ(pools->meleeDeadStack.stack.Count(), 10u);
}

TEST_F(EffectTest, EffectThatIsNeverActivatedIsNotRecalled) {
    EffectPoolManager* pools = MakePools();
    ParticleSystem* fx = pools->GetStartStunPool();
    ASSERT_NE(fx, nullptr);
    // Two checks would fall in this time if the clock ran from creation. The effect would then be
    // on the stack while its taker still holds it, and the next get could lend it a second time.
    Seconds(1.2f);
    EXPECT_EQ(pools->startStunStack.stack.Count(), 0u) << "the pool's own creation is not a use";
}

// ---- shrinking ----

TEST_F(EffectTest, MergeHintCleanUpKeepsAtMostTheAskedNumber) {
    // `idle` hints lie on the stack before the clean-up, `keep` is what it is asked to leave, and
    // `remaining` is what must be left.
    struct Case {
        int idle, keep, remaining;
    };
    // Asking to keep more than there are changes nothing (1 idle, keep 2, leaves 1), and a
    // negative number works like zero (3 idle, keep -1, leaves 0).
    for (const Case c : {Case{5, 2, 2}, Case{1, 2, 1}, Case{2, 2, 2}, Case{4, 0, 0}, Case{3, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.idle << " idle, keep " << c.keep);
        EffectPoolManager* pools = MakePools();
        std::vector<ParticleSystem*> hints;
        // Taking all hints before returning them makes them distinct and puts `hints[0]` at the
        // bottom of the stack.
        for (int i = 0; i < c.idle; ++i) hints.push_back(pools->GetMergerSuggestPool());
        for (auto* h : hints) pools->ReturnMergerSuggestPool(h);
        // With 5 idle and 2 to keep, hints 4, 3 and 2 are popped and destroyed. The gets below
        // then yield hint 1 followed by hint 0.
        pools->ClearUpMergerSuggestPool(c.keep);
        Frames(1);
        EXPECT_EQ(static_cast<int>(pools->mergerSuggestStack.stack.Count()), c.remaining);
        EXPECT_EQ(LiveChildren(pools->gameObject()), c.remaining);
        // The oldest hints are the ones kept: the top of the stack goes first.
        for (int i = 0; i < c.remaining; ++i) EXPECT_EQ(pools->GetMergerSuggestPool(), hints[static_cast<std::size_t>(c.remaining - 1 - i)]);
        platform::Destroy(pools->gameObject());
        Frames(1);
    }
}

TEST_F(EffectTest, ClearANukeEnergyDestroysOneIdleEffectAndLeavesOnesInUse) {
    EffectPoolManager* pools = MakePools();
    ParticleSystem* a = pools->GetNukeEnergy();
    ParticleSystem* b = pools->GetNukeEnergy();
    // Taken while the other two are out, so it is a third object. It stays inactive until it is
    // played below, and so is not recalled in between.
    ParticleSystem* busy = pools->GetNukeEnergy();
    Play(a);
    Play(b);
    // The particles live 0.8 s, so both effects return at the 1.0 s check.
    Seconds(1.1f);
    ASSERT_EQ(pools->nukeEnergy.stack.Count(), 2u);
    Play(busy);
    pools->ClearANukeEnergy();
    Frames(1);
    EXPECT_EQ(pools->nukeEnergy.stack.Count(), 1u);
    // One of the two idle effects is destroyed. The other idle one and the playing one remain.
    EXPECT_EQ(LiveChildren(pools->gameObject()), 2);
    pools->ClearANukeEnergy();
    pools->ClearANukeEnergy();  // nothing idle is left: nothing happens
    Frames(1);
    // Only the playing effect is left. It was never on the stack during the clean-ups, so they
    // could not reach it.
    EXPECT_EQ(LiveChildren(pools->gameObject()), 1);
    Seconds(1.1f);
    EXPECT_EQ(pools->nukeEnergy.stack.Count(), 1u) << "the effect that was in use still comes back";
}

TEST_F(EffectTest, EachImpactRemoveShrinksOnlyItsOwnKind) {
    for (const auto& victim : ImpactKinds()) {
        SCOPED_TRACE(victim.name);
        // A new manager for each kind under test, so every stack starts empty and the counts do
        // not carry over.
        BulletDestroyPool* impacts = MakeImpactPools();
        for (const auto& k : ImpactKinds())
            for (int i = 0; i < 2; ++i) Play((impacts->*k.get)());
        // Two effects of each kind were out together, so after the check at 0.5 s every stack
        // holds two.
        Seconds(0.6f);
        (impacts->*victim.remove)();
        Frames(1);
        // Member pointers are equal when they name the same field. The victim's stack must hold 1
        // and the four others still 2.
        for (const auto& k : ImpactKinds())
            EXPECT_EQ((impacts->*k.stack).Count(), k.stack == victim.stack ? 1u : 2u) << k.name;
        platform::Destroy(impacts->gameObject());
        Frames(1);
    }
}

// ---- templates that failed to load ----

TEST_F(EffectTest, KindWithoutTemplateGivesNoneAndLogsOnceWhileOtherKindsWork) {
    // Comes before the managers are made, since they load their templates at that point.
    UseResources(PartialResources());
    EffectPoolManager* pools = MakePools();
    BulletDestroyPool* impacts = MakeImpactPools();
    platform::Log::Drain();  // the store names each missing file once while loading
    // A kind without a template is asked for again and again, yet the counts below allow one log
    // line for each kind, not one for each call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pools->GetPoisonPool(), nullptr);
        EXPECT_EQ(pools->GetNukeEnergy(), nullptr);
        EXPECT_EQ(impacts->GetTankBulletDestroy(), nullptr);
        // The inner get yields null, so this also checks that a caller may pass a failed get
        // straight to the return method.
        pools->ReturnPoisonPool(pools->GetPoisonPool());
    }
    // A template without a particle system on its root cannot be lent either.
    EXPECT_EQ(pools->GetMeleeDeadPool(), nullptr);
    EXPECT_EQ(pools->GetMeleeDeadPool(), nullptr);
    // Reading the error lines also clears them. One copy therefore serves the five checks below,
    // and the last line of this test can expect an empty log.
    const auto errors = ErrorLines();
    EXPECT_EQ(CountContaining(errors, "poisonStack"), 1);
    EXPECT_EQ(CountContaining(errors, "nukeEnergy"), 1);
    EXPECT_EQ(CountContaining(errors, "tankBulletDestroyPool"), 1);
    EXPECT_EQ(CountContaining(errors, "meleeDeadStack"), 1);
    // Four failing kinds make four lines, so nothing else was logged.
    EXPECT_EQ(errors.size(), 4u);
    // A failed get must not leave an object behind, not even for the template that exists but has
    // no particle system on its root.
    EXPECT_EQ(LiveChildren(pools->gameObject()), 0);

    ParticleSystem* fx = pools->GetDeadPool();
    Play(fx);
    Seconds(0.6f);
    EXPECT_EQ(pools->deadStack.stack.Count(), 1u);
    Frames(5);
    EXPECT_TRUE(ErrorLines().empty());
}

// ---- ParticleAutoDisable ----

TEST_F(EffectTest, AutoDisableSwitchesOffEachTimeTheParticlesHaveDiedOut) {
    platform::GameObject* templ = platform::Resources::LoadTemplate("Prefabs/Effect/OtherEffect/DeadEffect");
    ASSERT_NE(templ, nullptr);
    platform::GameObject* fx = platform::Instantiate(templ);
    fx->AddComponent<Stackfront::ParticleAutoDisable>();
    // Switched off first, so that each activation in the loop starts a new run.
    fx->SetActive(false);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        fx->SetActive(true);
        // The particles end at 0.3 s and the first check comes at 0.5 s. The effect is therefore
        // still on at 0.4 s and off at 0.54 s.
        Seconds(0.4f);
        EXPECT_TRUE(fx->activeSelf());
        Seconds(0.14f);
        EXPECT_FALSE(fx->activeSelf());
    }
    // Without a particle system it does nothing at all.
    platform::GameObject* plain = engine->CreateGameObject("Plain");
    plain->AddComponent<Stackfront::ParticleAutoDisable>();
    // Long enough for checks at 0.5 s and 1.0 s, neither of which may switch the object off.
    Seconds(1.1f);
    EXPECT_TRUE(plain->activeSelf());
}

}  // namespace
}  // namespace effecttest
