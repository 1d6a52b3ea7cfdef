/*
 * Drives a close-combat unit: face the target, walk into reach, strike once per cool-down, and
 * stop when the battle ends or the unit dies. Update turns the unit and runs the step for
 * unitStatus; that step sets moveDirection, which FixedUpdate later turns into body velocity.
 * attackReady gates the next attack clip, while the damage arrives separately through
 * AttackMethod. unitTarget and targetTransform must name the same unit, since reach is measured
 * with both. StartBattle, StopBattle, WinBattle and Dead run the UnitBase part first, then change
 * body and state.
 */
#include "combat/units/MeleeUnit.h"

#include <algorithm>
#include <string>

#include "combat/effects/EffectPoolManager.h"
#include "combat/units/IntermediarySendDame.h"
#include "foundation/AudioManager.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

using Stackfront::MeleeUnit;

STACKFRONT_REGISTER_COMPONENT(MeleeUnit, Stackfront::UnitBase) {}

namespace Stackfront {

namespace {

// A zero vector has no direction, so callers test for it before LookRotation and normalized().
bool IsZero(platform::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// ---- creation ----

void MeleeUnit::InitComponent() {
    // Runs first because it fills myModel, which is needed below to reach the model's relay.
    UnitBase::InitComponent();
    rb = GetComponent<platform::Rigidbody>();
    if (rb) rb->isKinematic = true;
    else platform::Log::Error("MeleeUnit '" + gameObject()->name + "': no Rigidbody on the root, the unit cannot walk");
    if (myModel)
        if (auto* relay = myModel->gameObject()->GetComponent<IntermediarySendDame>()) relay->SetMeleeParent(this);
    platform::GameObject* hit = StaticFuction::FindChild(transform(), "HitEF");
    hitEF = hit ? hit->GetComponent<platform::ParticleSystem>() : nullptr;
}

// ---- every frame ----

void MeleeUnit::Update() {
    UnitBase* target = unitTarget.get();
    if (target && IsAlive() && !isStunning) {
        targetTransform = target->transform();
        targetAssigned_ = true;
        platform::Transform* own = transform();
        const platform::Vector3 ownPos = own->position();
        const platform::Vector3 targetPos = targetTransform->position();
        // Taking the unit's own height keeps the turn level: it does not tilt towards a higher or
        // lower target.
        lookPosition = {targetPos.x, ownPos.y, targetPos.z};
        const platform::Vector3 look = lookPosition - ownPos;
        if (!IsZero(look)) {
            targetRotation = platform::Quaternion::LookRotation(look);
            // The cap keeps a long frame from turning past the target: speed 5 at 0.02 s gives 0.1
            // of the remaining turn, at 0.5 s it gives 1 instead of 2.5.
            const float t = std::min(1.0f, rotationSpeed * platform::Time::deltaTime());
            own->SetRotation(platform::Quaternion::Slerp(own->rotation(), targetRotation, t));
        }
    }
    StatusUpdate();
}

// Walk velocity is rewritten from moveDirection each physics step: moveSpeed 100 with a 0.02 s
// step gives 2. A zero direction writes nothing, so whoever stops the unit must also clear the
// velocity or make the body kinematic.
void MeleeUnit::FixedUpdate() {
    if (!rb) return;
    if (!IsZero(moveDirection) && !isSnowBoulder)
        rb->velocity = moveDirection.normalized() * moveSpeed * platform::Time::fixedDeltaTime();
    // Comes last so that a stun overrides the walk velocity set just above.
    if (isStunning) rb->velocity = platform::Vector3::zero();
}

void MeleeUnit::StatusUpdate() {
    switch (unitStatus) {
    case MeleeUnitState::WALK: WalkStep(); break;
    case MeleeUnitState::ATTACK: AttackStep(); break;
    default: break;
    }
}

void MeleeUnit::WalkStep() {
    if (isStunning) return;
    if (!LivingTarget()) ChooseTarget();
    if (!unitTarget || !targetTransform) {
        // Nobody left to fight: the battle flow ends the battle this frame.
        moveDirection = platform::Vector3::zero();
        return;
    }
    if (InAttackRange()) {
        EnterAttack();
        return;
    }
    const platform::Vector3 own = transform()->position();
    const platform::Vector3 target = targetTransform->position();
    // The length does not matter: FixedUpdate normalises it, so distance has no effect on speed.
    moveDirection = {target.x - own.x, 0, target.z - own.z};
}

void MeleeUnit::AttackStep() {
    if (isStunning) return;
    if (LivingTarget()) {
        if (InAttackRange()) TryAttack();
        else if (attackReady) EnterWalk();  // a blow in progress is finished first
        return;
    }
    // The target is gone: finish the cool-down before turning to the next one.
    if (!attackReady) return;
    // A new target already in reach keeps the unit in ATTACK, and the next frame strikes. With no
    // target found, the search repeats next frame.
    ChooseTarget();
    if (unitTarget && !InAttackRange()) EnterWalk();
}

void MeleeUnit::TryAttack() {
    if (!attackReady) return;
    // Dropped before the clip starts, so one cool-down allows one clip.
    attackReady = false;
    PlayAnimation("Attack");
    StartSequence(AttackCountdown());
}

// If StopAllSequences cuts this wait short, attackReady stays false until EnterAttack or
// ResetUnitForNewBattle sets it again.
platform::Sequence MeleeUnit::AttackCountdown() {
    co_await platform::Wait(attackCountdown);
    attackReady = true;
}

void MeleeUnit::EnterWalk() {
    unitStatus = MeleeUnitState::WALK;
    PlayAnimation("Walk");
    // A kinematic body would not be moved by the velocity FixedUpdate writes.
    if (rb) rb->isKinematic = false;
}

void MeleeUnit::EnterAttack() {
    attackReady = true;
    unitStatus = MeleeUnitState::ATTACK;
    moveDirection = platform::Vector3::zero();
    if (rb) rb->isKinematic = true;
}

void MeleeUnit::StopBody() {
    moveDirection = platform::Vector3::zero();
    if (!rb) return;
    rb->isKinematic = true;
    rb->velocity = platform::Vector3::zero();
}

// ---- targets and reach ----

bool MeleeUnit::InAttackRange() const {
    const platform::Transform* target = targetTransform.get();
    const UnitBase* unit = unitTarget.get();
    if (!target || !unit) return false;
    // With attackDistance 1.5 and a target radius of 0.5, a distance of exactly 2 still counts.
    // Height difference is part of the distance.
    return platform::Vector3::Distance(transform()->position(), target->position()) <= attackDistance + unit->bodyRadius();
}

// An empty reference while targetAssigned_ is set means the object was destroyed. After an
// ordinary clearing the flag is false and nothing is logged.
UnitBase* MeleeUnit::LivingTarget() {
    UnitBase* target = unitTarget.get();
    if (!target) {
        if (targetAssigned_) ReportVanishedTarget();
        return nullptr;
    }
    return target->IsDead() ? nullptr : target;
}

void MeleeUnit::ChooseTarget() {
    ChoiceTarget();
    UnitBase* target = unitTarget.get();
    targetTransform = target ? target->transform() : nullptr;
    targetAssigned_ = target != nullptr;
}

void MeleeUnit::ReportVanishedTarget() {
    targetAssigned_ = false;
    if (reportedVanished_) return;
    reportedVanished_ = true;
    platform::Log::Error("MeleeUnit '" + gameObject()->name +
                         "': its target was removed from the battle without dying; choosing another");
}

void MeleeUnit::AttackMethod() {
    UnitBase* target = unitTarget.get();
    if (!target) return;
    PlayAttackSound();
    target->Hit(dame, false);
}

// ---- battle hooks ----

void MeleeUnit::StartBattle() {
    UnitBase::StartBattle();
    // The random delay, 0 to 0.2 s, keeps the line from setting off in step.
    StartSequence(StartWalkingAfter(platform::Random::Range(0.0f, startBattleDelayMax)));
}

platform::Sequence MeleeUnit::StartWalkingAfter(float delay) {
    co_await platform::Wait(delay);
    // The unit may have died or changed state during the wait.
    if (IsDead() || unitStatus != MeleeUnitState::IDLE) co_return;
    if (rb) rb->isKinematic = false;
    ChooseTarget();
    EnterWalk();
}

// The base call stops the sequences, so a pending start or cool-down cannot change the state set
// here.
void MeleeUnit::StopBattle() {
    UnitBase::StopBattle();
    StopBody();
    unitStatus = MeleeUnitState::IDLE;
}

void MeleeUnit::WinBattle() {
    UnitBase::WinBattle();
    StopBody();
    unitStatus = MeleeUnitState::VICTORY;
}

// The feedback precedes the base call, which may kill the unit and make IsAlive fail. It therefore
// also plays for hits a stone skin then absorbs.
void MeleeUnit::Hit(std::int32_t dameIn, bool dameFromSkill) {
    if (IsAlive() && IsPlayer()) {
        AudioManager& audio = Directory().audio();
        audio.PlayVibrate();
        if (audio.alienHitAudioClass) audio.alienHitAudioClass->PlayAudio();
    }
    if (SettingManager::graphicStatus && hitEF) hitEF->Play();
    UnitBase::Hit(dameIn, dameFromSkill);
}

void MeleeUnit::Dead() {
    UnitBase::Dead();
    StopAllSequences();
    StopBody();
    if (SettingManager::graphicStatus)
        if (EffectPoolManager* pools = Directory().effectPoolManager.get()) {
            platform::Ref<platform::ParticleSystem> effect = pools->GetMeleeDeadPool();
            if (effect) {
                // Placed before it is switched on, so it does not appear at its previous spot.
                effect->transform()->SetPosition(myCenter ? myCenter->position() : transform()->position());
                effect->gameObject()->SetActive(true);
            }
        }
    // The body lies a while, then sinks into the floor and shrinks; it stays until the reset.
    using platform::tween::Ease;
    using platform::tween::Tween;
    // With the header's constants the body sinks to height -3 from second 4 to 7 and shrinks to
    // half size from second 5 to 7.
    Tween::MoveY(transform(), deadSinkHeight, deadSinkTime).SetDelay(deadSinkDelay).SetEase(Ease::InSine);
    Tween::Scale(transform(), deadShrinkScale, deadShrinkTime).SetDelay(deadShrinkDelay);
    unitStatus = MeleeUnitState::DEAD;
}

void MeleeUnit::AttackStun(float time) {
    UnitBase::AttackStun(time);
    // WalkStep computes a new direction once the stun is over.
    moveDirection = platform::Vector3::zero();
    if (rb) rb->velocity = platform::Vector3::zero();
}

// WalkStep keeps running under a boulder and may still switch to ATTACK; FixedUpdate ignores its
// direction while isSnowBoulder is set.
void MeleeUnit::HitBySnowBoulder(float duration) {
    UnitBase::HitBySnowBoulder(duration);
    moveDirection = platform::Vector3::zero();
    if (rb) rb->velocity = platform::Vector3::zero();
}

void MeleeUnit::ResetUnitForNewBattle() {
    UnitBase::ResetUnitForNewBattle();
    StopBody();
    // Ends the death tweens before height and scale are written; one still running would overwrite
    // them.
    platform::tween::Tween::Kill(transform());
    platform::Transform* own = transform();
    platform::Vector3 pos = own->position();
    pos.y = 0;
    own->SetPosition(pos);
    own->SetLocalScale(platform::Vector3::one());
    unitStatus = MeleeUnitState::IDLE;
    attackReady = true;
    targetTransform = nullptr;
    targetAssigned_ = false;
}

void MeleeUnit::ClearDependentComponent() { UnitBase::ClearDependentComponent(); }

std::string MeleeUnit::StateName() const {
    switch (unitStatus) {
    case MeleeUnitState::IDLE: return "IDLE";
    case MeleeUnitState::WALK: return "WALK";
    case MeleeUnitState::INFIGHT: return "INFIGHT";
    case MeleeUnitState::ATTACK: return "ATTACK";
    case MeleeUnitState::DEAD: return "DEAD";
    case MeleeUnitState::VICTORY: return "VICTORY";
    }
    return "IDLE";
}

}  // namespace Stackfront
