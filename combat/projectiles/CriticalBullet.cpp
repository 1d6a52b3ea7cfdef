/*
 * Gives a projectile's strike a percentage chance of double damage, with a flash for enemies.
 */
#include "combat/projectiles/CriticalBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "combat/units/UnitBase.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/Transform.h"

using Stackfront::CriticalBullet;

STACKFRONT_REGISTER_COMPONENT(CriticalBullet, Stackfront::Bullet) {
    type.Field("criticalRate", &CriticalBullet::criticalRate);
}

namespace Stackfront {

// The base keeps its copy private for spotting orphans, so this kind stores its own.
void CriticalBullet::SetInformation(platform::Transform* shooter) {
    Bullet::SetInformation(shooter);
    shooterT = shooter;
}

void CriticalBullet::DameMethod() {
    UnitBase* target = targetUnitBase.get();
    // Returning normally lets the flight put the projectile away as after a hit.
    if (!target) return;
    // r in 1..100: the double happens for exactly criticalRate of the hundred values.
    const int roll = platform::Random::Range(1, 101);
    // With a rate of 25, rolls 1 to 25 double the damage; 0 never does.
    if (roll <= criticalRate) {
        target->HitCritical(2 * dame);
        if (shooterT && target->IsEnemy() && targetTransform)
            BulletEffects::ShowFlash(BulletEffects::Flash::Critical, targetTransform->position() + platform::Vector3::up());
    } else {
        target->Hit(dame, false);
    }
}

}  // namespace Stackfront
