/*
 * Ranged unit that follows its shot with a delayed reload sound. InitAttackAudio prepares a second
 * audio source, and PlayAttackSound starts a sequence that waits and then plays it.
 */
#include "combat/units/roster/BullsEyeCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/SettingManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

using Stackfront::BullsEyeCharacter;

STACKFRONT_REGISTER_COMPONENT(BullsEyeCharacter, Stackfront::AcherUnit) {}

namespace Stackfront {

void BullsEyeCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::bullEyesBulletSound);
    // Keeps a repeated call from adding another AudioSource to the same object.
    if (reloadSource) return;
    // Both sides get the source; only the player's ever plays it.
    platform::AudioSource* source = gameObject()->AddComponent<platform::AudioSource>();
    // Otherwise the reload could sound as soon as the unit appears, before any shot.
    source->playOnAwake = false;
    source->clip = RosterSupport::ClipOf(&AudioManager::bullEyesReloadSound);
    reloadSource = source;
}

void BullsEyeCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::bullEyesBulletPrefabs); }

void BullsEyeCharacter::PlayAttackSound() {
    AcherUnit::PlayAttackSound();
    if (SettingManager::volumeStatus && IsPlayer()) StartSequence(PlayReloadLater());
}

platform::Sequence BullsEyeCharacter::PlayReloadLater() {
    co_await platform::Wait(reloadSoundDelay);
    // Tested after the wait, because the unit can die or lose its source during that half second.
    if (IsAlive() && reloadSource && reloadSource->clip) reloadSource->Play();
}

}  // namespace Stackfront
