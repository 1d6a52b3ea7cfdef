#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The tyrant: now and then a blow heals it by its own damage, shown by a glow of its own.
class TyrantAlienCharacter : public MeleeUnit {
public:
    std::int32_t regenHealRate = 8;  // percent
    platform::Ref<platform::Transform> healRegenParent;   // child "HealRegenParent"
    platform::Ref<platform::ParticleSystem> healRegenEffect;  // own copy of the glow, under that child

    void Awake() override;
    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
