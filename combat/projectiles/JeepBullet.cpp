/*
 * Copies bulletSpeed into moveSpeed after the base Awake, so the jeep's own value has the last
 * word.
 */
#include "combat/projectiles/JeepBullet.h"

#include "platform/ComponentRegistry.h"

using Stackfront::JeepBullet;

STACKFRONT_REGISTER_COMPONENT(JeepBullet, Stackfront::FreezeBullet) {
    type.Field("bulletSpeed", &JeepBullet::bulletSpeed);
}

namespace Stackfront {

void JeepBullet::Awake() {
    FreezeBullet::Awake();
    moveSpeed = bulletSpeed;
}

}  // namespace Stackfront
