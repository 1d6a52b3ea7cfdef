/*
 * Melee unit whose blow can also heal it. InitComponent builds the glow that AttackMethod later
 * plays, from a static template that every instance shares once one of them has loaded it. In a
 * blow the target is hit before the heal is rolled, so the damage never depends on that roll.
 */
#include "combat/units/roster/AlienQueenAlienCharacter.h"

#include "combat/effects/EffectPoolManager.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::AlienQueenAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(AlienQueenAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("regenHealRate", &AlienQueenAlienCharacter::regenHealRate);
}

namespace Stackfront {

// Empties by itself when the store that held the template is cleared, and is loaded again then.
platform::Ref<platform::GameObject> AlienQueenAlienCharacter::healRegenEFPrefab;

void AlienQueenAlienCharacter::InitComponent() {
    MeleeUnit::InitComponent();
    platform::GameObject* parent = StaticFuction::FindChild(transform(), "HealRegenParent");
    // Without the child, the glow hangs on the unit's own transform.
    healRegenParent = parent ? parent->transform() : transform();
    if (!healRegenEFPrefab) healRegenEFPrefab = platform::Resources::LoadTemplate(RosterSupport::healRegenPath);
    healRegenEffect = RosterSupport::MakeHealGlow(healRegenEFPrefab.get(), healRegenParent.get());
}

void AlienQueenAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::TyrantQueenAttackSound);
}

void AlienQueenAlienCharacter::AttackMethod() {
    platform::Ref<UnitBase> target = unitTarget;
    if (!target) return;
    PlayAttackSound();
    target->Hit(dame, false);
    // IsAlive is asked after Hit, so a unit that died in the meantime is not healed.
    if (!RosterSupport::Roll(regenHealRate) || !IsAlive()) return;
    // The amount is the full dame, whatever health the target had left: a dame of 20 asks for 20.
    Healing(dame);
    SetHealBar();
    if (healRegenEffect) healRegenEffect->Play();
    if (IsPlayer()) RosterSupport::Flash(&EffectPoolManager::GetStartHealthPool, RosterSupport::Above(*this, RosterSupport::flashHeight));
}

}  // namespace Stackfront
