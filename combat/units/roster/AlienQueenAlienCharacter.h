#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The alien queen: the tyrant's self-heal at a higher chance. The glow template is loaded once
// for every queen.
class AlienQueenAlienCharacter : public MeleeUnit {
public:
    std::int32_t regenHealRate = 10;  // percent
    platform::Ref<platform::Transform> healRegenParent;       // child "HealRegenParent"
    platform::Ref<platform::ParticleSystem> healRegenEffect;  // own copy of the glow
    static platform::Ref<platform::GameObject> healRegenEFPrefab;

    void InitComponent() override;
    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
