/*
 * Flies a shell straight at its target each frame with the visible shell turned towards it, then
 * strikes, shows the burst and hides the shell. The flag `waitToHide` ties these steps together:
 * Update raises it on arrival, which stops the flight, and SetTarget lowers it so that a reused
 * shell flies again.
 */
#include "combat/projectiles/TankBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

using Stackfront::TankBullet;

STACKFRONT_REGISTER_COMPONENT(TankBullet, Stackfront::CriticalBullet) {
    type.Field("rocketParent", &TankBullet::rocketParent)
        .Field("waitToHide", &TankBullet::waitToHide)
        .Field("speedOverive", &TankBullet::speedOverive);
}

namespace Stackfront {

void TankBullet::SetTarget(platform::Transform* target, UnitBase* targetBase) {
    CriticalBullet::SetTarget(target, targetBase);
    // A shell put away before its burst ended must fly again when it is reused.
    waitToHide = false;
    if (rocketParent) rocketParent->gameObject()->SetActive(true);
}

void TankBullet::ClearEffectDependence() {
    CriticalBullet::ClearEffectDependence();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::Tank);
}

void TankBullet::Update() {
    if (waitToHide) return;
    if (!EnsureTarget()) return;
    const platform::Vector3 aim = targetTransform->position();
    if (rocketParent && platform::Vector3::Distance(rocketParent->position(), aim) > 1e-4f) rocketParent->LookAt(aim);
    if (!MoveTowardsPoint(aim, speedOverive, arriveDistance)) return;
    waitToHide = true;
    // The flag is already up here. When Strike returns false it is lowered again, so no burst
    // shows and Update carries on next frame.
    if (!Strike()) {
        waitToHide = false;
        return;
    }
    StartSequence(HideAfterImpact(&waitToHide));
    BulletEffects::ShowImpact(BulletEffects::Impact::Tank, transform()->position());
    if (rocketParent) rocketParent->gameObject()->SetActive(false);
}

}  // namespace Stackfront
