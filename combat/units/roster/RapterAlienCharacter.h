#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The raptor: every blow hits, and now and then it also poisons the target for half its damage a tick.
class RapterAlienCharacter : public MeleeUnit {
public:
    std::int32_t poisonAttackRate = 5;  // percent

    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
