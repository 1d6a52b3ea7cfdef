/*
 * Ranged unit that fires from a list of launchers in turn. For each shot it lends the current
 * launcher to the base as spawnBullet, lets the base fire, then puts the real muzzle back and
 * moves to the next launcher. With an empty list it is a plain AcherUnit shot.
 */
#include "combat/units/roster/HelicopterCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::HelicopterCharacter;

STACKFRONT_REGISTER_COMPONENT(HelicopterCharacter, Stackfront::AcherUnit) {
    type.Field("spawnBulletOverride", &HelicopterCharacter::spawnBulletOverride)
        .Field("spawnBulletEF", &HelicopterCharacter::spawnBulletEF);
}

namespace Stackfront {

void HelicopterCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::helicopterBulletSound);
}

void HelicopterCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::helicopterBulletPrefabs); }

void HelicopterCharacter::CreateBulletAndSetTargetForBullet() {
    const auto count = static_cast<std::int32_t>(spawnBulletOverride.size());
    if (count == 0) {
        AcherUnit::CreateBulletAndSetTargetForBullet();
        return;
    }
    // Brings an index outside the list back to the first launcher before it is used.
    if (spawnBulletIndex < 0 || spawnBulletIndex >= count) spawnBulletIndex = 0;
    const auto index = static_cast<std::size_t>(spawnBulletIndex);
    // The plain shot, from this launcher instead of the single muzzle.
    const platform::Ref<platform::Transform> muzzle = spawnBullet;
    // An empty slot fires from the normal muzzle but still takes its turn.
    if (spawnBulletOverride[index]) spawnBullet = spawnBulletOverride[index];
    AcherUnit::CreateBulletAndSetTargetForBullet();
    spawnBullet = muzzle;
    // The flash list may be shorter than the launcher list, so its size is checked separately.
    if (index < spawnBulletEF.size() && spawnBulletEF[index]) spawnBulletEF[index]->Play();
    // With three launchers the order is 0, 1, 2, 0.
    spawnBulletIndex = (spawnBulletIndex + 1) % count;
}

}  // namespace Stackfront
