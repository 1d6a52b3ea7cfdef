#pragma once
#include "combat/units/AcherUnit.h"

namespace Stackfront {

// The robot wolf: its blade launcher "Axis" turns to the target twice as fast as other turrets;
// blades that sometimes land for double damage.
class BladeWolfCharacter : public AcherUnit {
public:
    platform::Ref<platform::Transform> tower;  // child "Axis"
    float currentAngleY = 0;                   // degrees

    void InitComponent() override;
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void LookAtUnitTarget() override;
    void ResetUnitForNewBattle() override;
};

}  // namespace Stackfront
