#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The serpent: a blow that sometimes lands for double damage (one hit either way).
class BasiliskAlienCharacter : public MeleeUnit {
public:
    std::int32_t criticalRate = 5;  // percent

    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
