/*
 * Supplies just the attack clip and the bullet template; aiming and firing are left to the base
 * class.
 */
#include "combat/units/roster/RifleManCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::RifleManCharacter;

STACKFRONT_REGISTER_COMPONENT(RifleManCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void RifleManCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::rifleBulletSound);
}

// Falls back to the base class's choice of bullet when the depot has none.
void RifleManCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::rifleBulletPrefabs); }

}  // namespace Stackfront
