#pragma once
#include <cstdint>
#include <vector>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The hunter: its shoulder lasers light up as it winds up and go out as the blow lands, some
// blows stun, and every blow leaves a burst of nuke energy on the target.
class AlienTerminatorAlienCharacter : public MeleeUnit {
public:
    std::int32_t stunAttackRate = 15;  // percent
    float attackStunTime = 1;          // seconds
    std::vector<platform::Ref<platform::GameObject>> lase;  // the laser visuals (template)
    platform::Ref<platform::ParticleSystem> atkEF;          // the last nuke energy it placed

    void InitComponent() override;
    void InitAttackAudio() override;
    void AttackMethod() override;
    void StartAttackEffect() override;
    void ResetUnitForNewBattle() override;
    void ClearDependentComponent() override;

private:
    void ShowLasers(bool show);
};

}  // namespace Stackfront
