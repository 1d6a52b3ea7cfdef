#pragma once
#include "combat/units/AcherUnit.h"
#include "platform/Sequence.h"

namespace Stackfront {

// The flamethrower: poisoning shots under a continuous flame from two emitters. The flames are lit
// by a shot, stretched every 0.2 s so they just reach the target, and put out when the target is
// found dead (checked every 0.5 s) or the battle ends for the unit.
class FlamethrowerCharacter : public AcherUnit {
public:
    platform::Ref<platform::ParticleSystem> fireEmit1, fireEmit2;  // the flame emitters (template)
    bool isPlayAttackEffect = false;
    bool isCheckTargetDead = false;
    float distanceToTarget = 0;
    float fireEmitStartSpeed1 = 0, fireEmitStartSpeed2 = 0;
    static constexpr float updateAttackSizeCountdown = 0.2f;
    float updateAttackSizeRemainTime = 0;
    static constexpr float checkTargetDeadCountDown = 0.5f;
    float checkTargetDeadRemainTime = 0;

    void InitComponent() override;
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void Update() override;
    void StartAttackEffect() override;
    void StartBattle() override;
    void StopBattle() override;
    void WinBattle() override;
    void Dead() override;

private:
    void UpdateFlameLength();
    void CheckTargetDead();
    void StopFlames();
};

}  // namespace Stackfront
