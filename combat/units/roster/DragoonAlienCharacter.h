#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The winged dragoon: the serpent's double-damage blow at a higher chance.
class DragoonAlienCharacter : public MeleeUnit {
public:
    std::int32_t criticalRate = 13;  // percent

    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
