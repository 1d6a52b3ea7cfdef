/*
 * Deals full damage, then on a successful roll adds poison worth half of it. The flash needs a
 * shooter and a target transform but does not ask which side was hit.
 */
#include "combat/projectiles/PoisonedBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "combat/units/UnitBase.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/Transform.h"

using Stackfront::PoisonedBullet;

STACKFRONT_REGISTER_COMPONENT(PoisonedBullet, Stackfront::Bullet) {
    type.Field("poisonedRate", &PoisonedBullet::poisonedRate);
}

namespace Stackfront {

void PoisonedBullet::SetInformation(platform::Transform* shooter) {
    Bullet::SetInformation(shooter);
    shooterT = shooter;
}

void PoisonedBullet::DameMethod() {
    UnitBase* target = targetUnitBase.get();
    if (!target) return;
    target->Hit(dame, false);
    const int roll = platform::Random::Range(1, 101);
    // With poisonedRate 20, rolls 1 to 20 poison and the others stop at the plain hit.
    if (roll > poisonedRate) return;
    target->AttackPoison(dame / 2);
    if (shooterT && targetTransform)
        BulletEffects::ShowFlash(BulletEffects::Flash::Poisoned, targetTransform->position() + platform::Vector3::up());
}

}  // namespace Stackfront
