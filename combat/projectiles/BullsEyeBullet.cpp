/*
 * Adds a flight speed of its own and an impact effect to the critical shot, running the base step
 * first in each override.
 */
#include "combat/projectiles/BullsEyeBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

using Stackfront::BullsEyeBullet;

STACKFRONT_REGISTER_COMPONENT(BullsEyeBullet, Stackfront::CriticalBullet) {
    type.Field("speedBullet", &BullsEyeBullet::speedBullet);
}

namespace Stackfront {

void BullsEyeBullet::Awake() {
    CriticalBullet::Awake();
    moveSpeed = speedBullet;
}

// The effect uses the round's own position, so it needs no target that survived the hit.
void BullsEyeBullet::DameMethod() {
    CriticalBullet::DameMethod();
    BulletEffects::ShowImpact(BulletEffects::Impact::BullEyes, transform()->position());
}

void BullsEyeBullet::ClearEffectDependence() {
    CriticalBullet::ClearEffectDependence();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::BullEyes);
}

}  // namespace Stackfront
