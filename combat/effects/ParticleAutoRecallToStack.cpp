/*
 * Returns a pooled effect to its stack when it has played out. EffectStack::Lend sets the stack
 * and uses up the first enabling; each later enabling starts the polling sequence, which ends in
 * Push.
 */
#include "combat/effects/ParticleAutoRecallToStack.h"

#include "combat/effects/EffectStack.h"
#include "combat/effects/ParticleAutoDisable.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::ParticleAutoRecallToStack;

STACKFRONT_REGISTER_COMPONENT(ParticleAutoRecallToStack, platform::Component) {
    type.Field("particle", &ParticleAutoRecallToStack::particle)
        .Field("firstTimeOnEnable", &ParticleAutoRecallToStack::firstTimeOnEnable);
}

namespace Stackfront {

void ParticleAutoRecallToStack::SetPoolManager(EffectStack* pool) { poolManager = pool; }

void ParticleAutoRecallToStack::Awake() {
    if (!particle) particle = GetComponent<platform::ParticleSystem>();
}

void ParticleAutoRecallToStack::OnEnable() {
    // Despite its name, the flag is true once the first enabling has passed.
    if (!firstTimeOnEnable) {
        firstTimeOnEnable = true;
        return;
    }
    StartSequence(RecallWhenDone());
}

platform::Sequence ParticleAutoRecallToStack::RecallWhenDone() {
    for (;;) {
        co_await platform::Wait(checkInterval);
        if (!ParticleAutoDisable::EffectAlive(gameObject(), particle.get())) break;
    }
    // Push itself deactivates the effect and parents it under the home, so only the branch without
    // a stack or particle system has to switch it off.
    if (EffectStack* stack = poolManager.get(); stack && particle) stack->Push(particle);
    else gameObject()->SetActive(false);
}

}  // namespace Stackfront
