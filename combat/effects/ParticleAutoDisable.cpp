/*
 * Switches a finished one-shot effect off by polling it. Enabling starts a sequence that waits,
 * asks EffectAlive and repeats until nothing lives; the recall component uses the same test.
 */
#include "combat/effects/ParticleAutoDisable.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::ParticleAutoDisable;

STACKFRONT_REGISTER_COMPONENT(ParticleAutoDisable, platform::Component) {}

namespace Stackfront {

bool ParticleAutoDisable::EffectAlive(const platform::GameObject* object, const platform::ParticleSystem* particle) {
    if (particle) return particle->IsAlive(true);
    if (!object) return false;
    // The loop already visits the active descendants, so each system is asked about itself only.
    for (auto* ps : object->GetComponentsInChildren<platform::ParticleSystem>(false))
        if (ps->IsAlive(false)) return true;
    return false;
}

void ParticleAutoDisable::OnEnable() {
    if (GetComponent<platform::ParticleSystem>()) StartSequence(DisableWhenDone());
}

platform::Sequence ParticleAutoDisable::DisableWhenDone() {
    for (;;) {
        // Waiting comes first, so particles that end after 0.7 s are noticed at 1.0 s.
        co_await platform::Wait(checkInterval);
        auto* ps = GetComponent<platform::ParticleSystem>();
        if (!EffectAlive(gameObject(), ps)) break;
    }
    gameObject()->SetActive(false);
}

}  // namespace Stackfront
