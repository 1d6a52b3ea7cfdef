/*
 * Melee unit that gives its blow to RosterSupport::CriticalBlow with its own criticalRate and adds
 * nothing else but an attack clip.
 */
#include "combat/units/roster/DragoonAlienCharacter.h"

#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::DragoonAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(DragoonAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("criticalRate", &DragoonAlienCharacter::criticalRate);
}

namespace Stackfront {

// The base setup runs before the clip is set, so the choice made here is the one that stays.
void DragoonAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::venomAttackSound);
}

void DragoonAlienCharacter::AttackMethod() {
    RosterSupport::CriticalBlow(*this, criticalRate);
}

}  // namespace Stackfront
