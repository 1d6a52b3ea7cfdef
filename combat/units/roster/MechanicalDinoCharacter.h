#pragma once
#include <cstdint>
#include <vector>

#include "combat/units/AcherUnit.h"
#include "combat/units/roster/RosterSupport.h"
#include "platform/Sequence.h"

namespace Stackfront {

class FakeBullet;

// The mech dinosaur: its missile turret "Bone.022" turns to the target; each real missile (which
// sometimes stuns) goes out with a show volley of eight homing missiles from the eight launch
// points of its two racks, alternating left and right.
class MechanicalDinoCharacter : public AcherUnit {
public:
    platform::Ref<platform::Transform> axisTower;  // child "Bone.022"
    float currentAngleY = 0;                       // degrees
    std::vector<platform::Ref<FakeBullet>> fakeBullet;  // owned
    static constexpr std::int32_t fakeBlInATime = 8;
    // Child k of "Object037" and of "Object038" in turn: left, right, left, ... (found on creation
    // unless the template lists them)
    std::vector<platform::Ref<platform::Transform>> spawnFakeBulletPosition;
    platform::Ref<platform::ParticleSystem> spawnBulletEffectLeft;   // child "SpawnBulletEffectLeft"
    platform::Ref<platform::ParticleSystem> spawnBulletEffectRight;  // child "SpawnBulletEffectRight"

    void InitComponent() override;
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void LookAtUnitTarget() override;
    void CreateBulletAndSetTargetForBullet() override;
    void ClearDependentComponent() override;

private:
    platform::Sequence MissileVolley(platform::GameObject* prefab);
    // Sends one missile from launch point k at the target's centre with that side's flash.
    void Launch(FakeBullet& fake, std::int32_t k, UnitBase& target);
    bool reportedNoFake_ = false;
    DormantFakes dormantFakes_;  // the first volley's missiles, copied when the unit is made
};

}  // namespace Stackfront
