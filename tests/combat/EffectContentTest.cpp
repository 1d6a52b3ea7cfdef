// The shipped effect content (resources/, written by `stackfront-tools effects`): every pooled
// kind loads cleanly, the self-returning ones end by themselves soon enough to come back to their
// stack, the held ones keep going, and the debris and dragon-armor models have their parts.
#include <functional>
#include <string>
#include <vector>

#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "combat/effects/ParticleAutoRecallToStack.h"
#include "foundation/StringHolder.h"
#include "foundation/StaticFuction.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/combat/EffectTestSupport.h"

namespace effecttest {
namespace {

using Stackfront::BulletDestroyPool;
using Stackfront::EffectPoolManager;
using platform::ParticleSystem;

class EffectContentTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Comes after the base SetUp so that this folder is the one in force when a test makes its
        // managers.
        UseResources(STACKFRONT_RESOURCES_DIR);
    }
};

TEST_F(EffectContentTest, EveryPooledKindLoadsWithoutErrors) {
    // The managers load their templates as they are made and log what fails, so an empty error log
    // is the whole result and the returned pointers are not needed.
    MakePools();
    MakeImpactPools();
    MakeDebris();
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(EffectContentTest, SelfReturningEffectsEndWithinTwoSecondsAndComeBack) {
    EffectPoolManager* pools = MakePools();
    BulletDestroyPool* impacts = MakeImpactPools();
    // One row for each effect that returns by itself. The getters belong to two different classes,
    // so they are wrapped in a std::function, and `stack` points into the live manager to show its
    // current count.
    struct Kind {
        const char* path;
        std::function<ParticleSystem*()> get;
        const Stackfront::EffectStack* stack;
    };
    // The lambdas refer to the local variables `pools` and `impacts`, so the list must not outlive
    // this test.
    const std::vector<Kind> kinds = {
        {StringHolder::NukeEnergyEffect, [&] { return pools->GetNukeEnergy(); }, &pools->nukeEnergy.stack},
        {StringHolder::MergerUnitEffect, [&] { return pools->GetMergerPool(); }, &pools->mergerStack.stack},
        {StringHolder::DeadEffect, [&] { return pools->GetDeadPool(); }, &pools->deadStack.stack},
        {StringHolder::MeleeDeadEffect, [&] { return pools->GetMeleeDeadPool(); }, &pools->meleeDeadStack.stack},
        {StringHolder::FireStrikeEffect, [&] { return pools->GetFireStrikePool(); }, &pools->firestrikeStack.stack},
        {StringHolder::StartPoisonedEffect, [&] { return pools->GetStartPoisonedPool(); }, &pools->startPoisonedStack.stack},
        {StringHolder::StartCriticalEffect, [&] { return pools->GetStartCriticalPool(); }, &pools->startCriticalStack.stack},
        {StringHolder::StartStunEffect, [&] { return pools->GetStartStunPool(); }, &pools->startStunStack.stack},
        {StringHolder::StartHealRegenEffect, [&] { return pools->GetStartHealthPool(); }, &pools->startHealthStack.stack},
        {StringHolder::StartFreezeEffect, [&] { return pools->GetStartFreezePool(); }, &pools->startFreezeStack.stack},
        {StringHolder::RedWarlordAttackEffect, [&] { return pools->GetRedWarlordAttackPool(); }, &pools->redWarlordAttackStack.stack},
        {StringHolder::BazookaBulletDestroyEffect, [&] { return impacts->GetBazookaBulletDestroy(); }, &impacts->bazookaBulletDestroyPool},
        {StringHolder::HelicopterBulletDestroyEffect, [&] { return impacts->GetHelicopterBulletDestroy(); },
         &impacts->helicopterBulletDestroyPool},
        {StringHolder::TankBulletDestroyEffect, [&] { return impacts->GetTankBulletDestroy(); }, &impacts->tankBulletDestroyPool},
        {StringHolder::BullEyesBulletDestroyEffect, [&] { return impacts->GetBullEyesBulletDestroy(); }, &impacts->bullEyesBulletDestroyPool},
        {StringHolder::BladeWolfBulletDestroyEffect, [&] { return impacts->GetBladeWolfBulletDestroy(); },
         &impacts->bladeWolfBulletDestroyPool},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.path);
        // The template is inspected before an instance is played, so a fault in the content is
        // reported apart from a fault in the pooling.
        platform::GameObject* templ = platform::Resources::LoadTemplate(k.path);
        ASSERT_NE(templ, nullptr);
        EXPECT_NE(templ->GetComponent<Stackfront::ParticleAutoRecallToStack>(), nullptr);
        // One looping system in the tree could keep the effect from ever ending. Passing true
        // takes in inactive children as well.
        for (auto* ps : templ->GetComponentsInChildren<ParticleSystem>(true)) EXPECT_FALSE(ps->main.looping) << ps->gameObject()->name;
        ParticleSystem* fx = k.get();
        Play(fx, {0, 0.5f, 0});
        // One frame lets the systems emit. The particles are then summed over the whole tree,
        // because the root may show nothing itself.
        Frames(1);
        int shown = 0;
        for (auto* ps : fx->gameObject()->GetComponentsInChildren<ParticleSystem>()) shown += ps->particleCount();
        EXPECT_GT(shown, 0) << "something shows";
        // An effect is taken back at half-second checks, not at the moment it ends. One whose
        // particles die at 1.6 s therefore returns at the 2.0 s check, just within this wait.
        Seconds(2.0f);
        EXPECT_FALSE(fx->gameObject()->activeSelf());
        // The stack was empty when this effect was taken and no other row uses it, so exactly one
        // must be idle.
        EXPECT_EQ(k.stack->Count(), 1u);
    }
}

TEST_F(EffectContentTest, HeldEffectsKeepGoingWhileAttached) {
    EffectPoolManager* pools = MakePools();
    // Each row pairs a label for failure messages with a pointer to the getter, which is called on
    // the manager in the loop below.
    const std::vector<std::pair<const char*, ParticleSystem* (EffectPoolManager::*)()>> kinds = {
        {"MergerSuggest", &EffectPoolManager::GetMergerSuggestPool}, {"Poisoned", &EffectPoolManager::GetPoisonPool},
        {"Freeze", &EffectPoolManager::GetFreezePool},           {"Stun", &EffectPoolManager::GetStunPool},
        {"Burn", &EffectPoolManager::GetBurnPool},               {"IceSpike", &EffectPoolManager::GetSnowBoulderPool},
        {"StoneSkin", &EffectPoolManager::GetStoneSkinPool},     {"LifeSteal", &EffectPoolManager::GetLifeStealPool},
    };
    platform::GameObject* unit = engine->CreateGameObject("Unit");
    std::vector<ParticleSystem*> out;
    for (const auto& [name, get] : kinds) {
        ParticleSystem* fx = (pools->*get)();
        ASSERT_NE(fx, nullptr) << name;
        EXPECT_TRUE(fx->main.looping) << name;
        // A held effect goes back when its user returns it. A recall component could take it off
        // the unit while it is still wanted.
        EXPECT_EQ(fx->GetComponent<Stackfront::ParticleAutoRecallToStack>(), nullptr) << name;
        fx->transform()->SetParent(unit->transform(), false);
        fx->gameObject()->SetActive(true);
        out.push_back(fx);
    }
    // Four seconds span eight half-second checks, so an effect that did end or get recalled would
    // show it by now.
    Seconds(4);
    // Every pass above either adds one effect or leaves the test, so `out[i]` belongs to
    // `kinds[i]`.
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(out[i]->gameObject()->activeSelf()) << kinds[i].first;
        EXPECT_GT(out[i]->particleCount(), 0) << kinds[i].first;
    }
}

TEST_F(EffectContentTest, SkillEffectsOutsideThePoolsLoad) {
    // These are loaded by path because neither pool manager lends them. The particle system must
    // sit on the root, since GetComponent does not look at children.
    for (const char* path : {StringHolder::HealRegenEffect, StringHolder::MeteorEffect, StringHolder::MeteorDestroyEffect,
                             StringHolder::WindrunEffect, StringHolder::WindrunStartEffect}) {
        platform::GameObject* templ = platform::Resources::LoadTemplate(path);
        ASSERT_NE(templ, nullptr) << path;
        EXPECT_NE(templ->GetComponent<ParticleSystem>(), nullptr) << path;
    }
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(EffectContentTest, PlasticPiecesAreFallingToyPartsAtFullScale) {
    const auto pieces = platform::Resources::LoadAllTemplates(StringHolder::SoldierPlasticParts);
    ASSERT_GE(pieces.size(), 5u);
    for (platform::GameObject* p : pieces) {
        SCOPED_TRACE(p->name);
        auto* body = p->GetComponent<platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
        // A kinematic body is not moved by gravity, so such a piece would hang in the air instead
        // of falling.
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(p->transform()->localScale().x, 1.0f) << "the shrink tween restores the root to one";
        // A piece without a mesh renderer anywhere in its tree would fly unseen.
        EXPECT_FALSE(p->GetComponentsInChildren<platform::MeshRenderer>(true).empty());
    }
    // A burst with the shipped pieces runs its whole course.
    auto* debris = MakeDebris();
    debris->CreateADeadEffect({0, 1, 0});
    // New pieces wait 2 s before they shrink, and 3.2 s covers the wait and the shrink until none
    // is counted as flying.
    Seconds(3.2f);
    EXPECT_EQ(debris->activePartsCount, 0);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(EffectContentTest, DragonArmorIsARingOfPlatesToSpin) {
    platform::GameObject* armor = platform::Resources::LoadTemplate(StringHolder::DragonArmorModel);
    ASSERT_NE(armor, nullptr);
    // The ring is looked up by name inside the model, so renaming that object in the content
    // breaks the lookup.
    platform::GameObject* ring = Stackfront::StaticFuction::FindChild(armor->transform(), "Ring");
    ASSERT_NE(ring, nullptr);
    int plates = 0;
    // rfind with position 0 can match only at the start, which makes it a prefix test: "Plate3"
    // adds 1 and "ArmorPlate" adds 0.
    for (auto* r : ring->GetComponentsInChildren<platform::MeshRenderer>(true)) plates += r->gameObject()->name.rfind("Plate", 0) == 0;
    EXPECT_GE(plates, 8);
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace effecttest
