/*
 * Keeps one stack of reusable particle effects for each kind of battle effect and lends them out
 * on request. Awake fills in every stack before use: its home transform, a label, the template
 * path and the loaded template. After that, a getter only picks a stack and one of two lending
 * modes. One-shot effects are lent as self-returning and have no return method here, while lasting
 * ones are held by the caller and come back through the Return method of the same name. Two
 * clean-up methods trim the idle stock of the nuke and merge-hint stacks. The same object also
 * carries the BattleFeedback component.
 */
#include "combat/effects/EffectPoolManager.h"

#include "combat/effects/BattleFeedback.h"

#include <algorithm>

#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::EffectPoolManager;

STACKFRONT_REGISTER_COMPONENT(EffectPoolManager, platform::Component) {}

namespace Stackfront {

// Passes this object's transform as the stack's home and builds its label from the class and field
// name, so the nuke stack is labelled "EffectPoolManager.nukeEnergy". The field name is a plain
// string, so renaming a member means changing it by hand as well. The template is loaded here
// once, and the getters then reuse the stored reference.
void EffectPoolManager::Setup(StackPool& pool, const char* field, const char* path) {
    pool.stack.home = transform();
    pool.stack.kind = std::string("EffectPoolManager.") + field;
    pool.stack.templatePath = path;
    pool.poolPrefabs = platform::Resources::LoadTemplate(path);
}

// The lookup before adding keeps a BattleFeedback that is already on the object, so there are
// never two drawing numbers and shaking the camera. The stacks have no template or home until this
// has run, so effects must not be requested earlier.
void EffectPoolManager::Awake() {
    // The battle's numbers and shake live beside the pools.
    if (!GetComponent<BattleFeedback>()) gameObject()->AddComponent<BattleFeedback>();
    Setup(nukeEnergy, "nukeEnergy", StringHolder::NukeEnergyEffect);
    Setup(mergerStack, "mergerStack", StringHolder::MergerUnitEffect);
    Setup(mergerSuggestStack, "mergerSuggestStack", StringHolder::MergerSuggestEffect);
    Setup(deadStack, "deadStack", StringHolder::DeadEffect);
    Setup(meleeDeadStack, "meleeDeadStack", StringHolder::MeleeDeadEffect);
    Setup(poisonStack, "poisonStack", StringHolder::PoisonedEffect);
    Setup(freezeStack, "freezeStack", StringHolder::FreezeEffect);
    Setup(stunStack, "stunStack", StringHolder::StunEffect);
    Setup(firestrikeStack, "firestrikeStack", StringHolder::FireStrikeEffect);
    Setup(burnStack, "burnStack", StringHolder::BurnEffect);
    Setup(snowBoulderStack, "snowBoulderStack", StringHolder::SnowBoulderEffect);
    Setup(stoneSkinStack, "stoneSkinStack", StringHolder::StoneSkinEffect);
    Setup(lifeStealStack, "lifeStealStack", StringHolder::LifeStealEffect);
    Setup(startPoisonedStack, "startPoisonedStack", StringHolder::StartPoisonedEffect);
    Setup(startCriticalStack, "startCriticalStack", StringHolder::StartCriticalEffect);
    Setup(startStunStack, "startStunStack", StringHolder::StartStunEffect);
    Setup(startHealthStack, "startHealthStack", StringHolder::StartHealRegenEffect);
    Setup(startFreezeStack, "startFreezeStack", StringHolder::StartFreezeEffect);
    Setup(redWarlordAttackStack, "redWarlordAttackStack", StringHolder::RedWarlordAttackEffect);
}

// The flag given to Lend is the whole difference between the two kinds of effect: true here, false
// in GetHeld. Moving an effect from one kind to the other therefore also means adding or dropping
// its Return method.
platform::ParticleSystem* EffectPoolManager::GetSelfReturning(StackPool& pool) { return pool.stack.Lend(pool.poolPrefabs.get(), true).get(); }
platform::ParticleSystem* EffectPoolManager::GetHeld(StackPool& pool) { return pool.stack.Lend(pool.poolPrefabs.get(), false).get(); }
// The stack is chosen by the method called and not by the effect itself, so an effect must go back
// through the partner of the getter that lent it.
void EffectPoolManager::ReturnHeld(StackPool& pool, platform::ParticleSystem* effect) { pool.stack.Push(effect); }

platform::ParticleSystem* EffectPoolManager::GetNukeEnergy() { return GetSelfReturning(nukeEnergy); }
platform::ParticleSystem* EffectPoolManager::GetMergerPool() { return GetSelfReturning(mergerStack); }
platform::ParticleSystem* EffectPoolManager::GetDeadPool() { return GetSelfReturning(deadStack); }
platform::ParticleSystem* EffectPoolManager::GetMeleeDeadPool() { return GetSelfReturning(meleeDeadStack); }
platform::ParticleSystem* EffectPoolManager::GetFireStrikePool() { return GetSelfReturning(firestrikeStack); }
// The start effects are separate one-shot bursts with their own stacks: this one is never handed
// back, while the lasting effect from GetPoisonPool is.
platform::ParticleSystem* EffectPoolManager::GetStartPoisonedPool() { return GetSelfReturning(startPoisonedStack); }
platform::ParticleSystem* EffectPoolManager::GetStartCriticalPool() { return GetSelfReturning(startCriticalStack); }
platform::ParticleSystem* EffectPoolManager::GetStartStunPool() { return GetSelfReturning(startStunStack); }
platform::ParticleSystem* EffectPoolManager::GetStartHealthPool() { return GetSelfReturning(startHealthStack); }
platform::ParticleSystem* EffectPoolManager::GetStartFreezePool() { return GetSelfReturning(startFreezeStack); }
platform::ParticleSystem* EffectPoolManager::GetRedWarlordAttackPool() { return GetSelfReturning(redWarlordAttackStack); }

platform::ParticleSystem* EffectPoolManager::GetMergerSuggestPool() { return GetHeld(mergerSuggestStack); }
void EffectPoolManager::ReturnMergerSuggestPool(platform::ParticleSystem* pool) { ReturnHeld(mergerSuggestStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetPoisonPool() { return GetHeld(poisonStack); }
void EffectPoolManager::ReturnPoisonPool(platform::ParticleSystem* pool) { ReturnHeld(poisonStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetFreezePool() { return GetHeld(freezeStack); }
void EffectPoolManager::ReturnFreezePool(platform::ParticleSystem* pool) { ReturnHeld(freezeStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetStunPool() { return GetHeld(stunStack); }
void EffectPoolManager::ReturnStunPool(platform::ParticleSystem* pool) { ReturnHeld(stunStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetBurnPool() { return GetHeld(burnStack); }
void EffectPoolManager::ReturnBurnPool(platform::ParticleSystem* pool) { ReturnHeld(burnStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetSnowBoulderPool() { return GetHeld(snowBoulderStack); }
void EffectPoolManager::ReturnSnowBoulderPool(platform::ParticleSystem* pool) { ReturnHeld(snowBoulderStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetStoneSkinPool() { return GetHeld(stoneSkinStack); }
void EffectPoolManager::ReturnStoneSkinPool(platform::ParticleSystem* pool) { ReturnHeld(stoneSkinStack, pool); }
platform::ParticleSystem* EffectPoolManager::GetLifeStealPool() { return GetHeld(lifeStealStack); }
void EffectPoolManager::ReturnLifeStealPool(platform::ParticleSystem* pool) { ReturnHeld(lifeStealStack, pool); }

void EffectPoolManager::ClearANukeEnergy() { nukeEnergy.stack.DestroyOne(); }

// The count is raised to at least 0 before the cast, because a negative number would turn into a
// huge unsigned one: -1 becomes 0 here, and 5 stays 5.
void EffectPoolManager::ClearUpMergerSuggestPool(std::int32_t keepAtleast) {
    mergerSuggestStack.stack.ShrinkTo(static_cast<std::size_t>(std::max(keepAtleast, 0)));
}

}  // namespace Stackfront
