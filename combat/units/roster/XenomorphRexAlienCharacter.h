#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The giant rex: the super tyrant's stunning blow at the highest chance, and footsteps on its
// walk (the walk clip's event reaches it through the model's IntermediaryPlayWalkAudio).
class XenomorphRexAlienCharacter : public MeleeUnit {
public:
    std::int32_t stunAttackRate = 25;  // percent
    float attackStunTime = 1;          // seconds
    platform::Ref<platform::AudioSource> walkAudioSource;  // player units only

    void InitComponent() override;
    void InitAttackAudio() override;
    void AttackMethod() override;
    // Player units only; footsteps ignore the sound switch.
    void PlayWalkAudio() override;
};

}  // namespace Stackfront
