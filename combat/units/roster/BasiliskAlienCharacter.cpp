/*
 * Melee unit that leaves its whole blow to RosterSupport::CriticalBlow, passing its own percent
 * chance, and otherwise only picks its attack clip.
 */
#include "combat/units/roster/BasiliskAlienCharacter.h"

#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::BasiliskAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(BasiliskAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("criticalRate", &BasiliskAlienCharacter::criticalRate);
}

namespace Stackfront {

void BasiliskAlienCharacter::InitAttackAudio() {
    // The base goes first so that it cannot replace the clip chosen below.
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::BasiliskAttackSound);
}

void BasiliskAlienCharacter::AttackMethod() {
    RosterSupport::CriticalBlow(*this, criticalRate);
}

}  // namespace Stackfront
