#pragma once
#include <cstdint>
#include <vector>

#include "combat/units/AcherUnit.h"
#include "combat/units/roster/RosterSupport.h"

namespace Stackfront {

class FakeBullet;

// The jeep: its gun turret "gun" turns to the target; each real round (which sometimes freezes)
// goes out with a show volley of five tracers.
class JeepMachineCharacter : public AcherUnit {
public:
    platform::Ref<platform::Transform> tower;  // child "gun"
    float currentAngleY = 0;                   // degrees
    std::vector<platform::Ref<FakeBullet>> fakeBullet;  // owned
    static constexpr std::int32_t fakeBlInATime = 5;

    void InitComponent() override;
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void LookAtUnitTarget() override;
    void CreateBulletAndSetTargetForBullet() override;
    void ResetUnitForNewBattle() override;
    void ClearDependentComponent() override;

private:
    bool reportedNoFake_ = false;
    DormantFakes dormantFakes_;  // the first volley's tracers, copied when the unit is made
};

}  // namespace Stackfront
