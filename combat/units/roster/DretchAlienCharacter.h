#pragma once
#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The first alien: a plain claw blow with no special effect.
class DretchAlienCharacter : public MeleeUnit {
public:
    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
