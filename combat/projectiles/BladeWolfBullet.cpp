/*
 * Flies a bolt level to its target, strikes once and shows an impact. From arrival until
 * HideAfterImpact finishes, waitToHide keeps Update from moving or striking again.
 */
#include "combat/projectiles/BladeWolfBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

using Stackfront::BladeWolfBullet;

STACKFRONT_REGISTER_COMPONENT(BladeWolfBullet, Stackfront::CriticalBullet) {
    type.Field("bulletSpeed", &BladeWolfBullet::bulletSpeed).Field("waitToHide", &BladeWolfBullet::waitToHide);
}

namespace Stackfront {

void BladeWolfBullet::Awake() {
    CriticalBullet::Awake();
    // Set after the base Awake so that bulletSpeed has the last word on moveSpeed. With the
    // default 15, Update flies at 15 × 0.7 = 10.5 units per second.
    moveSpeed = bulletSpeed;
}

void BladeWolfBullet::SetTarget(platform::Transform* target, UnitBase* targetBase) {
    CriticalBullet::SetTarget(target, targetBase);
    waitToHide = false;
}

void BladeWolfBullet::ClearEffectDependence() {
    CriticalBullet::ClearEffectDependence();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::BladeWolf);
}

void BladeWolfBullet::Update() {
    if (waitToHide) return;
    if (!EnsureTarget()) return;
    if (!MoveTowardsPoint(LevelAimPoint(), moveSpeed * speedFactor, arriveDistance)) return;
    waitToHide = true;
    // A failed strike has already put the bolt away, so the delayed hiding is not started.
    if (!Strike()) {
        waitToHide = false;
        return;
    }
    StartSequence(HideAfterImpact(&waitToHide));
    BulletEffects::ShowImpact(BulletEffects::Impact::BladeWolf, BulletEffects::TowardsCamera(transform()->position(), 0.25f));
}

}  // namespace Stackfront
