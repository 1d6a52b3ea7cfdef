#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class ParticleSystem;
}

namespace Stackfront {

class EffectStack;

// Sits on every self-returning effect template: once the effect has been handed out and played,
// it checks every half second whether its particles (children included) have died out and then
// switches the object off and puts it back on the stack it came from. The first enabling is the
// pool creating the instance, so it does not count as a use.
class ParticleAutoRecallToStack : public platform::Component {
public:
    static constexpr float checkInterval = 0.5f;

    platform::Ref<platform::ParticleSystem> particle;  // the system on this object
    platform::Ref<EffectStack> poolManager;            // where it goes back; empty: only switch off
    bool firstTimeOnEnable = false;

    void SetPoolManager(EffectStack* pool);

    void Awake() override;
    void OnEnable() override;

private:
    platform::Sequence RecallWhenDone();
};

}  // namespace Stackfront
