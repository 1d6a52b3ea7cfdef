/*
 * Lands a plain hit, then may heal the attacker itself by the amount of its own damage. Awake
 * prepares one glow that is played again at each heal, while the additional flash for player units
 * comes from the shared pools.
 */
#include "combat/units/roster/TyrantAlienCharacter.h"

#include <algorithm>

#include "combat/effects/EffectPoolManager.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::TyrantAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(TyrantAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("regenHealRate", &TyrantAlienCharacter::regenHealRate);
}

namespace Stackfront {

void TyrantAlienCharacter::Awake() {
    MeleeUnit::Awake();
    platform::GameObject* parent = StaticFuction::FindChild(transform(), "HealRegenParent");
    // A model without the special child carries the glow on its own root.
    healRegenParent = parent ? parent->transform() : transform();
    healRegenEffect = RosterSupport::MakeHealGlow(platform::Resources::LoadTemplate(RosterSupport::healRegenPath), healRegenParent.get());
}

void TyrantAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::TyrantQueenAttackSound);
}

void TyrantAlienCharacter::AttackMethod() {
    platform::Ref<UnitBase> target = unitTarget;
    if (!target) return;
    PlayAttackSound();
    // The target is not used after this call, so unlike in other blows it needs no second check.
    target->Hit(dame, false);
    // The heal is the unit's own damage, not a share of its health; a unit that fell in this
    // frame does not rise again.
    if (!RosterSupport::Roll(regenHealRate) || !IsAlive()) return;
    // Capped at full health: with 90 of 100 and dame 30 the result is 100, not 120. The bar is
    // refreshed afterwards so that it shows the new value.
    currenHeal = std::min(maxHeal, currenHeal + dame);
    SetHealBar();
    if (healRegenEffect) healRegenEffect->Play();
    if (IsPlayer()) RosterSupport::Flash(&EffectPoolManager::GetStartHealthPool, RosterSupport::Above(*this, RosterSupport::flashHeight));
}

}  // namespace Stackfront
