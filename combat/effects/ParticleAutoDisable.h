#pragma once
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace Stackfront {

// For one-shot effects outside the pools: each time the object is enabled it watches its particle
// system (children included) every half second and switches the object off once nothing is alive.
class ParticleAutoDisable : public platform::Component {
public:
    static constexpr float checkInterval = 0.5f;

    // Whether `particle` (or, without one, any particle system on the object or below) still
    // emits or has live particles, active descendants included.
    static bool EffectAlive(const platform::GameObject* object, const platform::ParticleSystem* particle);

    void OnEnable() override;

private:
    platform::Sequence DisableWhenDone();
};

}  // namespace Stackfront
