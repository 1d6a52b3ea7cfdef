/*
 * Passes the shot's damage to the target, and does nothing if the target is already gone.
 */
#include "combat/projectiles/NormalBullet.h"

#include "combat/units/UnitBase.h"
#include "platform/ComponentRegistry.h"

using Stackfront::NormalBullet;

STACKFRONT_REGISTER_COMPONENT(NormalBullet, Stackfront::Bullet) {}

namespace Stackfront {

void NormalBullet::DameMethod() {
    if (UnitBase* target = targetUnitBase.get()) target->Hit(dame, false);
}

}  // namespace Stackfront
