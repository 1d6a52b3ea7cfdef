/*
 * Ranged unit that differs from AcherUnit only in its attack clip and in the AmmoDepot list its
 * bullet is taken from; aiming and firing stay with the base.
 */
#include "combat/units/roster/BazookaCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::BazookaCharacter;

STACKFRONT_REGISTER_COMPONENT(BazookaCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void BazookaCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::bazookaBulletSound);
}

void BazookaCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::bazookaBulletPrefabs); }

}  // namespace Stackfront
