/*
 * Deals full damage first, then rolls for a freeze, so the freeze comes on top of the hit. The
 * flash is narrower still: it needs a successful roll, a shooter, and an enemy target whose
 * transform is still there.
 */
#include "combat/projectiles/FreezeBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "combat/units/UnitBase.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/Transform.h"

using Stackfront::FreezeBullet;

STACKFRONT_REGISTER_COMPONENT(FreezeBullet, Stackfront::Bullet) {
    type.Field("freezeRate", &FreezeBullet::freezeRate).Field("freezeTime", &FreezeBullet::freezeTime);
}

namespace Stackfront {

void FreezeBullet::SetInformation(platform::Transform* shooter) {
    Bullet::SetInformation(shooter);
    shooterT = shooter;
}

void FreezeBullet::DameMethod() {
    UnitBase* target = targetUnitBase.get();
    if (!target) return;
    target->Hit(dame, false);
    const int roll = platform::Random::Range(1, 101);
    // With freezeRate 30, rolls 1 to 30 freeze and 31 to 100 end here.
    if (roll > freezeRate) return;
    target->AttackFreeze(freezeSpeedRatio, freezeTime);
    if (shooterT && target->IsEnemy() && targetTransform)
        BulletEffects::ShowFlash(BulletEffects::Flash::Freeze, targetTransform->position() + platform::Vector3::up());
}

}  // namespace Stackfront
