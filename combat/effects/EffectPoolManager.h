#pragma once
#include <cstdint>
#include <string>

#include "combat/effects/EffectStack.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace Stackfront {

// Lends out the battle's general particle effects (deaths, hit flashes, status glows, skill
// bursts, merge sparkles) from one stack of idle instances per kind, so nothing is created per
// use. Self-returning kinds come back by themselves once their particles have died out; held kinds
// stay with their user (a poisoned unit, a merge hint) until it gives them back. Stacks start
// empty and grow to the most effects of a kind out at once.
//
// Every Get operation returns an inactive effect the caller positions and activates, or none
// (nullptr) when the kind's template failed to load (logged once per kind): callers must skip the
// effect then. Keep a lent effect in a Ref: it empties if the effect dies with what it was
// attached to.
class EffectPoolManager : public platform::Component {
public:
    // One kind: its idle instances and the template new ones are made from.
    struct StackPool {
        EffectStack stack;
        platform::Ref<platform::GameObject> poolPrefabs;
    };

    StackPool nukeEnergy;
    StackPool mergerStack;
    StackPool mergerSuggestStack;
    StackPool deadStack;
    StackPool meleeDeadStack;
    StackPool poisonStack;
    StackPool freezeStack;
    StackPool stunStack;
    StackPool firestrikeStack;
    StackPool burnStack;
    StackPool snowBoulderStack;
    StackPool stoneSkinStack;
    StackPool lifeStealStack;
    StackPool startPoisonedStack;
    StackPool startCriticalStack;
    StackPool startStunStack;
    StackPool startHealthStack;
    StackPool startFreezeStack;
    StackPool redWarlordAttackStack;

    // Self-returning kinds: activate and forget.
    platform::ParticleSystem* GetNukeEnergy();
    platform::ParticleSystem* GetMergerPool();
    platform::ParticleSystem* GetDeadPool();
    platform::ParticleSystem* GetMeleeDeadPool();
    platform::ParticleSystem* GetFireStrikePool();
    platform::ParticleSystem* GetStartPoisonedPool();
    platform::ParticleSystem* GetStartCriticalPool();
    platform::ParticleSystem* GetStartStunPool();
    platform::ParticleSystem* GetStartHealthPool();
    platform::ParticleSystem* GetStartFreezePool();
    platform::ParticleSystem* GetRedWarlordAttackPool();

    // Held kinds: the user attaches and activates the effect and hands it back with the matching
    // Return operation, which switches it off and parents it back under the manager. Returning
    // none does nothing.
    platform::ParticleSystem* GetMergerSuggestPool();
    void ReturnMergerSuggestPool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetPoisonPool();
    void ReturnPoisonPool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetFreezePool();
    void ReturnFreezePool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetStunPool();
    void ReturnStunPool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetBurnPool();
    void ReturnBurnPool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetSnowBoulderPool();
    void ReturnSnowBoulderPool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetStoneSkinPool();
    void ReturnStoneSkinPool(platform::ParticleSystem* pool);
    platform::ParticleSystem* GetLifeStealPool();
    void ReturnLifeStealPool(platform::ParticleSystem* pool);

    // Destroys one idle nuke-energy effect, if any (an Alien Terminator left the board).
    void ClearANukeEnergy();
    // Destroys idle merge hints until at most max(keepAtleast, 0) remain.
    void ClearUpMergerSuggestPool(std::int32_t keepAtleast);

    // Loads every template and points the stacks at this object.
    void Awake() override;

private:
    void Setup(StackPool& pool, const char* field, const char* path);
    platform::ParticleSystem* GetSelfReturning(StackPool& pool);
    platform::ParticleSystem* GetHeld(StackPool& pool);
    static void ReturnHeld(StackPool& pool, platform::ParticleSystem* effect);
};

}  // namespace Stackfront
