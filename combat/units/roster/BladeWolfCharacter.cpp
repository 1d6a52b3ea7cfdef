/*
 * Ranged unit with a turret that turns apart from the body. InitComponent looks the turret up by
 * name, LookAtUnitTarget turns it, and ResetUnitForNewBattle puts its local rotation back to
 * identity.
 */
#include "combat/units/roster/BladeWolfCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using Stackfront::BladeWolfCharacter;

STACKFRONT_REGISTER_COMPONENT(BladeWolfCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void BladeWolfCharacter::InitComponent() {
    AcherUnit::InitComponent();
    platform::GameObject* turret = StaticFuction::FindChild(transform(), "Axis");
    tower = turret ? turret->transform() : nullptr;
    // A missing turret is reported here and is not fatal: the other methods test tower and skip
    // the turning, while the rest of the unit works on.
    if (!tower) platform::Log::Error("BladeWolfCharacter '" + gameObject()->name + "': no turret \"Axis\", it does not turn");
}

void BladeWolfCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::bladeWolfBulletSound);
}

void BladeWolfCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::bladeWolfBulletPrefabs); }

void BladeWolfCharacter::LookAtUnitTarget() {
    // The speed passed is doubled, so a rotationSpeed of 90 turns the turret at 180.
    if (tower) RosterSupport::TurnTurret(*this, *tower, currentAngleY, 0, 1, 0, 2 * rotationSpeed);
}

void BladeWolfCharacter::ResetUnitForNewBattle() {
    AcherUnit::ResetUnitForNewBattle();
    if (tower) tower->SetLocalRotation(platform::Quaternion::identity());
}

}  // namespace Stackfront
