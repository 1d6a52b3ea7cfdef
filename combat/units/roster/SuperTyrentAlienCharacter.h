#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The armoured super tyrant: a blow that sometimes stuns the target.
class SuperTyrentAlienCharacter : public MeleeUnit {
public:
    std::int32_t stunAttackRate = 8;  // percent
    float attackStunTime = 1;    // seconds

    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
