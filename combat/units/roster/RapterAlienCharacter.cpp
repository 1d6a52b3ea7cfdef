/*
 * Lands a plain hit with the unit's damage, then rolls for a poison that follows it. The poison
 * works for both sides, but only player units show the flash.
 */
#include "combat/units/roster/RapterAlienCharacter.h"

#include "combat/effects/EffectPoolManager.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"

using Stackfront::RapterAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(RapterAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("poisonAttackRate", &RapterAlienCharacter::poisonAttackRate);
}

namespace Stackfront {

void RapterAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::DretchRapterAttackSound);
}

void RapterAlienCharacter::AttackMethod() {
    // A local reference, tested again after Hit, because the blow may remove the target.
    platform::Ref<UnitBase> target = unitTarget;
    if (!target) return;
    PlayAttackSound();
    target->Hit(dame, false);
    if (!RosterSupport::Roll(poisonAttackRate) || !target) return;
    // With dame 40 the target takes 40 at once and 20 is passed on as the poison strength.
    target->AttackPoison(dame / 2);
    if (IsPlayer())
        RosterSupport::Flash(&EffectPoolManager::GetStartPoisonedPool, RosterSupport::Above(*target, RosterSupport::flashHeight));
}

}  // namespace Stackfront
