/*
 * Attacks with the shared stun blow, fed with this unit's own chance and duration, and adds its
 * own attack clip.
 */
#include "combat/units/roster/SuperTyrentAlienCharacter.h"

#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::SuperTyrentAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(SuperTyrentAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("stunAttackRate", &SuperTyrentAlienCharacter::stunAttackRate)
        .Field("attackStunTime", &SuperTyrentAlienCharacter::attackStunTime);
}

namespace Stackfront {

void SuperTyrentAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::SuperTytantAttackSound);
}

void SuperTyrentAlienCharacter::AttackMethod() {
    // With the default values, 8 of 100 blows on average stun for one second; the damage lands
    // either way.
    RosterSupport::StunBlow(*this, stunAttackRate, attackStunTime);
}

}  // namespace Stackfront
