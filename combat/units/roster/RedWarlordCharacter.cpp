/*
 * Deals the warlord's blow: sound, slash effect, then one hit of normal or double damage. It
 * follows the steps of RosterSupport::CriticalBlow, with the slash added before the hit.
 */
#include "combat/units/roster/RedWarlordCharacter.h"

#include "combat/effects/EffectPoolManager.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

using Stackfront::RedWarlordCharacter;

STACKFRONT_REGISTER_COMPONENT(RedWarlordCharacter, Stackfront::MeleeUnit) {
    type.Field("criticalRate", &RedWarlordCharacter::criticalRate);
}

namespace Stackfront {

void RedWarlordCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::redWarlordAttackSound);
}

void RedWarlordCharacter::AttackMethod() {
    platform::Ref<UnitBase> target = unitTarget;
    if (!target) return;
    PlayAttackSound();
    platform::Vector3 at = RosterSupport::Above(*target, 0);
    // A quarter of the way to the camera: with the camera 8 units from the target's centre, the
    // slash shows 2 units out.
    if (cameraT) at = platform::Vector3::Lerp(at, cameraT->position(), attackEffectTowardsCamera);
    RosterSupport::Flash(&EffectPoolManager::GetRedWarlordAttackPool, at);
    const bool critical = RosterSupport::Roll(criticalRate);
    if (critical) target->HitCritical(2 * dame);
    else target->Hit(dame, false);
    // The target is tested again because the hit may have removed it.
    if (critical && target && IsPlayer())
        RosterSupport::Flash(&EffectPoolManager::GetStartCriticalPool, RosterSupport::Above(*target, RosterSupport::flashHeight));
}

}  // namespace Stackfront
