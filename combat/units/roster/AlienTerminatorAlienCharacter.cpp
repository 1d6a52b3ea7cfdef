/*
 * Runs a melee attack in two steps: the wind-up switches the laser objects on, and the blow
 * switches them off, deals damage, may stun and places a burst on the target. The lasers are also
 * forced off at creation and at each battle reset, so a unit starts a battle dark. Pooled effects
 * come from the scene's effect pools.
 */
#include "combat/units/roster/AlienTerminatorAlienCharacter.h"

#include "combat/effects/EffectPoolManager.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::AlienTerminatorAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(AlienTerminatorAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("stunAttackRate", &AlienTerminatorAlienCharacter::stunAttackRate)
        .Field("attackStunTime", &AlienTerminatorAlienCharacter::attackStunTime)
        .Field("lase", &AlienTerminatorAlienCharacter::lase);
}

namespace Stackfront {

void AlienTerminatorAlienCharacter::InitComponent() {
    MeleeUnit::InitComponent();
    // The lasers only show during a wind-up.
    ShowLasers(false);
}

void AlienTerminatorAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::predatorAttackSound);
}

void AlienTerminatorAlienCharacter::ShowLasers(bool show) {
    // Empty entries are skipped, and an empty list does nothing.
    for (const platform::Ref<platform::GameObject>& laser : lase)
        if (laser) laser->SetActive(show);
}

void AlienTerminatorAlienCharacter::StartAttackEffect() { ShowLasers(true); }

void AlienTerminatorAlienCharacter::AttackMethod() {
    // The local copy keeps this blow on one target even if unitTarget changes during the hit. It
    // is tested again after Hit, because a killing hit reaches Dead, which tells the board and may
    // end the battle at once.
    platform::Ref<UnitBase> target = unitTarget;
    if (!target) return;
    PlayAttackSound();
    ShowLasers(false);
    target->Hit(dame, false);
    if (RosterSupport::Roll(stunAttackRate) && target) {
        target->AttackStun(attackStunTime);
        // The stun works for both sides; only the flash is limited to player units.
        if (IsPlayer()) RosterSupport::Flash(&EffectPoolManager::GetStartStunPool, RosterSupport::Above(*target, RosterSupport::flashHeight));
    }
    if (target) atkEF = RosterSupport::Flash(&EffectPoolManager::GetNukeEnergy, RosterSupport::Above(*target, 0));
}

void AlienTerminatorAlienCharacter::ResetUnitForNewBattle() {
    MeleeUnit::ResetUnitForNewBattle();
    // A battle can end between wind-up and blow, which would leave the lasers lit.
    ShowLasers(false);
}

void AlienTerminatorAlienCharacter::ClearDependentComponent() {
    MeleeUnit::ClearDependentComponent();
    if (EffectPoolManager* pools = Directory().effectPoolManager.get()) pools->ClearANukeEnergy();
}

}  // namespace Stackfront
