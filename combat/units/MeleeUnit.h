#pragma once
#include <cstdint>
#include <string>

#include "combat/units/UnitBase.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace platform {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace platform

namespace Stackfront {

enum class MeleeUnitState : std::int32_t { IDLE = 0, WALK = 1, INFIGHT = 2, ATTACK = 3, DEAD = 4, VICTORY = 5 };

// Base of the close-combat line (the aliens) and of the bosses. A small state machine walks the
// physics body towards the target, stops within reach and starts one attack animation per
// cool-down. The blow itself lands at the hitting frame of that animation: the model's
// IntermediarySendDame forwards the animator event to AttackMethod, so a blow only hits what is in
// reach at that moment. Until the ten alien classes exist, templates name this type directly and
// get the plain blow (sound, then the damage).
class MeleeUnit : public UnitBase {
public:
    platform::Ref<platform::Rigidbody> rb;         // on the root; kinematic except while walking
    platform::Ref<platform::ParticleSystem> hitEF;  // child "HitEF", if the template has one
    platform::Vector3 lookPosition{};
    platform::Quaternion targetRotation{};
    platform::Ref<platform::Transform> targetTransform;  // the target's, not owned
    MeleeUnitState unitStatus = MeleeUnitState::IDLE;
    bool attackReady = true;

    // Sinking of a dead body: how deep, and when (seconds after death) it starts and shrinks.
    static constexpr float deadSinkHeight = -3;
    static constexpr float deadSinkDelay = 4;
    static constexpr float deadSinkTime = 3;
    static constexpr float deadShrinkScale = 0.5f;
    static constexpr float deadShrinkDelay = 5;
    static constexpr float deadShrinkTime = 2;
    static constexpr float startBattleDelayMax = 0.2f;

    // ---- engine steps ----
    void Update() override;
    void FixedUpdate() override;

    // ---- UnitBase operations ----
    void InitComponent() override;
    void ResetUnitForNewBattle() override;
    bool IsMeleeUnit() const override { return true; }
    void ClearDependentComponent() override;
    void StartBattle() override;
    void StopBattle() override;
    void WinBattle() override;
    void Hit(std::int32_t dame, bool dameFromSkill) override;
    void Dead() override;
    void AttackStun(float time) override;
    void HitBySnowBoulder(float duration) override;
    std::string StateName() const override;

    // ---- melee operations, in slot order ----
    virtual void StatusUpdate();
    virtual void PlayWalkAudio() {}
    // The blow, called at the hitting frame of the attack animation only while the target is in
    // reach. The plain version plays the attack sound and deals `dame`.
    virtual void AttackMethod();
    virtual void StartAttackEffect() {}

    // Centre to centre distance to the target at most attackDistance plus the target's body radius.
    bool InAttackRange() const;

protected:
    // The target when it is still there and alive; otherwise nullptr. A target whose object was
    // destroyed under the unit (rather than killed) is a fault of the caller: logged once.
    UnitBase* LivingTarget();
    // ChoiceTarget, then points the range test at the new target at once, so a blow that lands
    // before the next facing step measures against the unit actually attacked.
    void ChooseTarget();
    void EnterWalk();
    void EnterAttack();
    void TryAttack();
    void WalkStep();
    void AttackStep();
    void StopBody();

private:
    platform::Sequence StartWalkingAfter(float delay);
    platform::Sequence AttackCountdown();
    void ReportVanishedTarget();

    bool targetAssigned_ = false;   // a target was handed to targetTransform and not cleared since
    bool reportedVanished_ = false;  // the vanished-target fault is logged once per unit
};

}  // namespace Stackfront
