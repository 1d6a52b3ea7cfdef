/*
 * Ranged unit that burns a continuous flame alongside its shots. StartAttackEffect lights the
 * emitters, and Update then refits the flame's length and looks for a dead target, each on its own
 * countdown. isPlayAttackEffect marks the flame as lit, and StopFlames clears it so that a later
 * shot can light it again. The dead-target check is armed by StartBattle and disarmed when the
 * unit stops, wins or dies.
 */
#include "combat/units/roster/FlamethrowerCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::FlamethrowerCharacter;

STACKFRONT_REGISTER_COMPONENT(FlamethrowerCharacter, Stackfront::AcherUnit) {
    type.Field("fireEmit1", &FlamethrowerCharacter::fireEmit1).Field("fireEmit2", &FlamethrowerCharacter::fireEmit2);
}

namespace Stackfront {

void FlamethrowerCharacter::InitComponent() {
    AcherUnit::InitComponent();
    if (!fireEmit1 || !fireEmit2)
        platform::Log::Error("FlamethrowerCharacter '" + gameObject()->name + "': flame emitters missing, it fires without flames");
    // The speeds are read once and kept for the length sums. A missing emitter leaves its speed at
    // 0, which UpdateFlameLength treats as nothing to fit.
    if (fireEmit1) fireEmitStartSpeed1 = fireEmit1->main.startSpeed.constant();
    if (fireEmit2) fireEmitStartSpeed2 = fireEmit2->main.startSpeed.constant();
}

void FlamethrowerCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::flameBulletSound);
}

void FlamethrowerCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::flamethrowerBulletPrefabs); }

void FlamethrowerCharacter::Update() {
    // The base runs first, so the two checks below work with the target as it stands after this
    // frame's base update.
    AcherUnit::Update();
    UpdateFlameLength();
    CheckTargetDead();
}

void FlamethrowerCharacter::StartAttackEffect() {
    AcherUnit::StartAttackEffect();
    // Further shots find the flame already lit and leave the emitters and the countdown alone.
    if (isPlayAttackEffect) return;
    isPlayAttackEffect = true;
    // The first refit comes within 0.1 s, at a random moment, so units lit together need not refit
    // in the same frame.
    updateAttackSizeRemainTime = platform::Random::Range(0.0f, 0.1f);
    if (fireEmit1) fireEmit1->Play();
    if (fireEmit2) fireEmit2->Play();
}

void FlamethrowerCharacter::UpdateFlameLength() {
    if (!isPlayAttackEffect) return;
    updateAttackSizeRemainTime -= platform::Time::deltaTime();
    if (updateAttackSizeRemainTime > 0) return;
    updateAttackSizeRemainTime = updateAttackSizeCountdown;
    UnitBase* target = unitTarget.get();
    // The countdown has already been restarted, so without a target the next try comes 0.2 s later
    // and the old length stays.
    if (!target || !fireEmit1) return;
    distanceToTarget = platform::Vector3::Distance(fireEmit1->transform()->position(), target->transform()->position());
    // The particles live just long enough to reach the target at their start speed.
    if (fireEmitStartSpeed1 > 0) fireEmit1->main.startLifetime = distanceToTarget / fireEmitStartSpeed1;
    // Both flames use the distance measured from the first emitter. At distance 6 and start speed
    // 12 the particles live 0.5 s.
    if (fireEmit2 && fireEmitStartSpeed2 > 0) fireEmit2->main.startLifetime = distanceToTarget / fireEmitStartSpeed2;
}

void FlamethrowerCharacter::CheckTargetDead() {
    if (!isCheckTargetDead) return;
    checkTargetDeadRemainTime -= platform::Time::deltaTime();
    if (checkTargetDeadRemainTime > 0) return;
    checkTargetDeadRemainTime = checkTargetDeadCountDown;
    // The next shot lights them again.
    UnitBase* target = unitTarget.get();
    if (target && target->IsDead()) StopFlames();
}

void FlamethrowerCharacter::StopFlames() {
    isPlayAttackEffect = false;
    if (fireEmit1) fireEmit1->Stop();
    if (fireEmit2) fireEmit2->Stop();
}

void FlamethrowerCharacter::StartBattle() {
    AcherUnit::StartBattle();
    isCheckTargetDead = true;
    // The first check falls 0.5 to 1 s into the battle, spread at random between units; later ones
    // follow every 0.5 s.
    checkTargetDeadRemainTime = platform::Random::Range(0.5f, 1.0f);
}

void FlamethrowerCharacter::StopBattle() {
    AcherUnit::StopBattle();
    isCheckTargetDead = false;
    StopFlames();
}

void FlamethrowerCharacter::WinBattle() {
    AcherUnit::WinBattle();
    isCheckTargetDead = false;
    StopFlames();
}

void FlamethrowerCharacter::Dead() {
    AcherUnit::Dead();
    isCheckTargetDead = false;
    StopFlames();
}

}  // namespace Stackfront
