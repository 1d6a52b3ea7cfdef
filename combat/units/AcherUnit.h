#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/units/UnitBase.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Stackfront {

class Bullet;

enum class AcherUnitState : std::int32_t { IDLE = 0, AIM = 1, SHOOT = 2, DEAD = 3, VICTORY = 4 };

// Base of the ranged line (the army units). A ranged unit never leaves its node: it turns to its
// target, aims for aimTime, fires one projectile from its muzzle and waits out the cool-down, so
// it shoots once every aimTime + attackCountdown (1.6 s). Its projectiles are its own: a pool that
// grows to the most shots in flight at once and is destroyed with the unit. A dying ranged unit
// vanishes at once. Until the ten army classes exist, templates name this type directly and fire
// the projectile the catalogue gives their spawn code.
class AcherUnit : public UnitBase {
public:
    platform::Ref<platform::GameObject> bulletPrefabs;  // the projectile template (SetBulletPrefab)
    std::vector<platform::Ref<Bullet>> bulletPool;      // owned; inactive ones are free
    platform::Ref<platform::Transform> spawnBullet;     // the muzzle; "SpawnBullet" when the template names none
    platform::Ref<platform::ParticleSystem> muzzleEf;   // muzzle flash, optional
    platform::Ref<platform::Transform> stoneSkinParent;  // child "StoneSkinParent"
    platform::Ref<platform::ParticleSystem> stoneSkinHolder;
    bool lookAtTarget = false;
    platform::Vector3 lookPosition{};
    platform::Quaternion targetRotation{};
    float aimTime = 0.5f;
    AcherUnitState unitStatus = AcherUnitState::IDLE;
    bool blockAimState = false;
    bool blockShootState = false;

    static constexpr float startBattleDelayMax = 0.3f;

    // ---- engine steps ----
    void Start() override;
    // Facing, then the state machine.
    void Update() override;

    // ---- UnitBase operations ----
    void InitComponent() override;
    void ClearDependentComponent() override;
    void ResetUnitForNewBattle() override;
    bool IsMeleeUnit() const override { return false; }
    void StartBattle() override;
    void StopBattle() override;
    void WinBattle() override;
    void Hit(std::int32_t dame, bool dameFromSkill) override;
    void Dead() override;
    void CreateStoneSkin(float time) override;
    void RemoveStoneSkin() override;
    // A lifted ranged unit shows its holding pose and goes back to idle when let go.
    void PickByMouse() override;
    void DropByMouse() override;
    std::string StateName() const override;

    // ---- ranged operations, in slot order ----
    virtual void StatusUpdate();
    // Turns the whole unit; turret units turn their turret instead.
    virtual void LookAtUnitTarget();
    // Fires one projectile at the target: the first free one of the pool, else a new one.
    virtual void CreateBulletAndSetTargetForBullet();
    virtual void StartAttackEffect() {}
    // Chooses bulletPrefabs. The plain version keeps one the template already gave, else takes the
    // ammunition depot's projectile for the unit's spawn code (the same template from the resource
    // store when the scene has no depot).
    virtual void SetBulletPrefab();

    platform::GameObject* GetBulletPrefab() const { return bulletPrefabs.get(); }

protected:
    void EnterAim();
    void AimStep();
    void ShootStep();
    // The muzzle position, or the centre when the template has no muzzle.
    platform::Vector3 MuzzlePosition() const;

private:
    platform::Sequence AimThenShoot();
    platform::Sequence CoolDownThenAim();
    platform::Sequence StartAimingAfter(float delay);
    // A living target, choosing a new one when the current one is dead or gone.
    UnitBase* EnsureTarget();

    bool reportedNoPrefab_ = false;
};

}  // namespace Stackfront
