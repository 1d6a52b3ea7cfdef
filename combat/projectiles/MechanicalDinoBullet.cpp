/*
 * Flies at half of moveSpeed, so 10 becomes 5, and puts the round away only when Strike reports
 * success.
 */
#include "combat/projectiles/MechanicalDinoBullet.h"

#include "platform/ComponentRegistry.h"

using Stackfront::MechanicalDinoBullet;

STACKFRONT_REGISTER_COMPONENT(MechanicalDinoBullet, Stackfront::StunBullet) {}

namespace Stackfront {

void MechanicalDinoBullet::Update() {
    if (!EnsureTarget()) return;
    if (!MoveTowardsPoint(LevelAimPoint(), moveSpeed * speedFactor, dinoArriveDistance)) return;
    if (Strike()) PutAway();
}

}  // namespace Stackfront
