/*
 * Deals full damage, then rolls for a stun lasting stunTime. The stun applies to either side,
 * while its flash is kept for enemy targets and needs a known shooter.
 */
#include "combat/projectiles/StunBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "combat/units/UnitBase.h"
#include "platform/ComponentRegistry.h"
#include "platform/Random.h"
#include "platform/Transform.h"

using Stackfront::StunBullet;

STACKFRONT_REGISTER_COMPONENT(StunBullet, Stackfront::Bullet) {
    type.Field("stunRate", &StunBullet::stunRate).Field("stunTime", &StunBullet::stunTime);
}

namespace Stackfront {

void StunBullet::SetInformation(platform::Transform* shooterT) {
    Bullet::SetInformation(shooterT);
    shooter = shooterT;
}

void StunBullet::DameMethod() {
    UnitBase* target = targetUnitBase.get();
    if (!target) return;
    target->Hit(dame, false);
    const int roll = platform::Random::Range(1, 101);
    // With stunRate 15, rolls 1 to 15 stun; a rate of 0 stops every roll here.
    if (roll > stunRate) return;
    target->AttackStun(stunTime);
    if (shooter && target->IsEnemy() && targetTransform)
        BulletEffects::ShowFlash(BulletEffects::Flash::Stun, targetTransform->position() + platform::Vector3::up());
}

}  // namespace Stackfront
