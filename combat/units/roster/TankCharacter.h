#pragma once
#include "combat/units/AcherUnit.h"

namespace Stackfront {

// The tank: only its turret "dau" turns to the target; shells that sometimes land for double
// damage. The turret is modelled lying on its ring, hence its -90 pitch and its reference
// direction along the ring's -x.
class TankCharacter : public AcherUnit {
public:
    platform::Ref<platform::Transform> tower;  // child "dau"
    float currentAngleY = 0;                   // degrees
    static constexpr float towerPitch = -90;

    void InitComponent() override;
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void LookAtUnitTarget() override;
    void ResetUnitForNewBattle() override;
};

}  // namespace Stackfront
