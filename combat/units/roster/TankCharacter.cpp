/*
 * Fires through the base class with its own shell and clip, and turns just the turret, not the
 * hull. InitComponent has to find the turret first; without it the tank still fights, but the
 * turning and the reset are skipped.
 */
#include "combat/units/roster/TankCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using Stackfront::TankCharacter;

STACKFRONT_REGISTER_COMPONENT(TankCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void TankCharacter::InitComponent() {
    AcherUnit::InitComponent();
    platform::GameObject* turret = StaticFuction::FindChild(transform(), "dau");
    tower = turret ? turret->transform() : nullptr;
    if (!tower) platform::Log::Error("TankCharacter '" + gameObject()->name + "': no turret \"dau\", it does not turn");
}

void TankCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::tankBulletSound);
}

void TankCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::tankBulletPrefabs); }

void TankCharacter::LookAtUnitTarget() {
    // Reference (-1, 0) makes angle 0 face the parent's -x.
    if (tower) RosterSupport::TurnTurret(*this, *tower, currentAngleY, -1, 0, towerPitch, rotationSpeed);
}

void TankCharacter::ResetUnitForNewBattle() {
    AcherUnit::ResetUnitForNewBattle();
    // The pitch has to be given again, since SetLocalRotation replaces the whole rotation and a
    // pitch of 0 would tip the turret off its ring.
    if (tower) tower->SetLocalRotation(platform::Quaternion::Euler(towerPitch, 0, 0));
}

}  // namespace Stackfront
