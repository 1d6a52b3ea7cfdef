#pragma once
#include "combat/units/AcherUnit.h"

namespace Stackfront {

// The first soldier: plain rifle shots with no special effect.
class RifleManCharacter : public AcherUnit {
public:
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
};

}  // namespace Stackfront
