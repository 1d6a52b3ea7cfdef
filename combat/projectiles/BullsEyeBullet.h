#pragma once
#include "combat/projectiles/CriticalBullet.h"

namespace Stackfront {

// The marksman's round: the standard flight at its own speed, a spark of impact after the hit.
class BullsEyeBullet : public CriticalBullet {
public:
    float speedBullet = 15;  // becomes moveSpeed on creation

    void Awake() override;
    void DameMethod() override;
    void ClearEffectDependence() override;
};

}  // namespace Stackfront
