/*
 * The plainest melee unit: its blow plays the attack sound and deals dame once, with no roll and
 * no effect.
 */
#include "combat/units/roster/DretchAlienCharacter.h"

#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::DretchAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(DretchAlienCharacter, Stackfront::MeleeUnit) {}

namespace Stackfront {

void DretchAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::DretchRapterAttackSound);
}

void DretchAlienCharacter::AttackMethod() {
    platform::Ref<UnitBase> target = unitTarget;
    // With no target the blow ends here, before the sound, so a miss is silent.
    if (!target) return;
    PlayAttackSound();
    target->Hit(dame, false);
}

}  // namespace Stackfront
