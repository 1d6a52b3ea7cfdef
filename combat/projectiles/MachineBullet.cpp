/*
 * Copies bulletSpeed into moveSpeed once the base Awake has run, so nothing done there can
 * override it.
 */
#include "combat/projectiles/MachineBullet.h"

#include "platform/ComponentRegistry.h"

using Stackfront::MachineBullet;

STACKFRONT_REGISTER_COMPONENT(MachineBullet, Stackfront::CriticalBullet) {
    type.Field("bulletSpeed", &MachineBullet::bulletSpeed);
}

namespace Stackfront {

void MachineBullet::Awake() {
    CriticalBullet::Awake();
    moveSpeed = bulletSpeed;
}

}  // namespace Stackfront
