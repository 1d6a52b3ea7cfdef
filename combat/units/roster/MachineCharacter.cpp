/*
 * Sends a volley of tracers from the muzzle with each real round. The tracers copied at set-up
 * fill the fakeBullet list on the first shot, and GunVolley then reuses whichever of them are
 * idle.
 */
#include "combat/units/roster/MachineCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/projectiles/FakeBullet.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

using Stackfront::MachineCharacter;

STACKFRONT_REGISTER_COMPONENT(MachineCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void MachineCharacter::InitComponent() {
    AcherUnit::InitComponent();
    dormantFakes_.Fill(RosterSupport::FakePrefab(&AmmoDepot::fakeMachineBulletPrefabs, StringHolder::FakeMachineBulletPrefab),
                       fakeBlInATime);
}

void MachineCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::machineBulletSound);
}

void MachineCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::machineBulletPrefabs); }

void MachineCharacter::CreateBulletAndSetTargetForBullet() {
    AcherUnit::CreateBulletAndSetTargetForBullet();
    platform::GameObject* prefab = RosterSupport::FakePrefab(&AmmoDepot::fakeMachineBulletPrefabs, StringHolder::FakeMachineBulletPrefab);
    if (fakeBullet.empty())
        for (std::int32_t i = 0; i < fakeBlInATime; ++i)
            if (FakeBullet* fake = RosterSupport::MakeFake(prefab, gameObject()->name, reportedNoFake_, &dormantFakes_)) fakeBullet.push_back(fake);
    // The sequence runs on over later frames and keeps references to fakeBullet and
    // reportedNoFake_, so both must be members, not locals. With seven idle tracers the last
    // leaves about 0.6 s after the first.
    StartSequence(RosterSupport::GunVolley(*this, fakeBullet, fakeBlInATime, prefab, reportedNoFake_));
}

void MachineCharacter::ClearDependentComponent() {
    AcherUnit::ClearDependentComponent();
    // Leaves the list empty, so a later shot would fill it anew; false skips each tracer's own
    // clearing.
    RosterSupport::DestroyFakes(fakeBullet, false);
}

}  // namespace Stackfront
