/*
 * Fires a burst of show tracers alongside each real round and turns the gun turret towards the
 * target. Tracer copies are made while the unit is set up, the first shot moves them into the
 * fakeBullet list, and later volleys reuse the idle entries of that list. The aiming, the volley
 * and the clean-up are done by RosterSupport.
 */
#include "combat/units/roster/JeepMachineCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/projectiles/FakeBullet.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using Stackfront::JeepMachineCharacter;

STACKFRONT_REGISTER_COMPONENT(JeepMachineCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void JeepMachineCharacter::InitComponent() {
    AcherUnit::InitComponent();
    dormantFakes_.Fill(RosterSupport::FakePrefab(&AmmoDepot::fakeJeepBulletPrefabs, StringHolder::FakeJeepBulletPrefab), fakeBlInATime);
    platform::GameObject* turret = StaticFuction::FindChild(transform(), "gun");
    tower = turret ? turret->transform() : nullptr;
    if (!tower) platform::Log::Error("JeepMachineCharacter '" + gameObject()->name + "': no turret \"gun\", it does not turn");
}

void JeepMachineCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::machineBulletSound);
}

void JeepMachineCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::jeepBulletPrefabs); }

void JeepMachineCharacter::LookAtUnitTarget() {
    // The rest direction is +z in the space of the turret's parent, with no pitch: a target
    // straight along +x gives atan2(1, 0), so the turret heads for 90 degrees.
    if (tower) RosterSupport::TurnTurret(*this, *tower, currentAngleY, 0, 1, 0, rotationSpeed);
}

void JeepMachineCharacter::CreateBulletAndSetTargetForBullet() {
    AcherUnit::CreateBulletAndSetTargetForBullet();
    platform::GameObject* prefab = RosterSupport::FakePrefab(&AmmoDepot::fakeJeepBulletPrefabs, StringHolder::FakeJeepBulletPrefab);
    // Runs while the list is empty, as on the first shot. If no tracer can be made the list stays
    // empty and the next shot tries again, but reportedNoFake_ holds that to one log line.
    if (fakeBullet.empty())
        for (std::int32_t i = 0; i < fakeBlInATime; ++i)
            if (FakeBullet* fake = RosterSupport::MakeFake(prefab, gameObject()->name, reportedNoFake_, &dormantFakes_)) fakeBullet.push_back(fake);
    StartSequence(RosterSupport::GunVolley(*this, fakeBullet, fakeBlInATime, prefab, reportedNoFake_));
}

void JeepMachineCharacter::ResetUnitForNewBattle() {
    AcherUnit::ResetUnitForNewBattle();
    if (tower) tower->SetLocalRotation(platform::Quaternion::identity());
}

void JeepMachineCharacter::ClearDependentComponent() {
    AcherUnit::ClearDependentComponent();
    RosterSupport::DestroyFakes(fakeBullet, false);
}

}  // namespace Stackfront
