#pragma once
#include <cstdint>

#include "combat/units/MeleeUnit.h"

namespace Stackfront {

// The caped warlord: every blow shows its slash on the target (on both sides), and some land for
// double damage.
class RedWarlordCharacter : public MeleeUnit {
public:
    std::int32_t criticalRate = 20;  // percent
    // How far the slash is pulled from the target's centre towards the camera, so it is not hidden
    // inside the body.
    static constexpr float attackEffectTowardsCamera = 0.25f;

    void InitAttackAudio() override;
    void AttackMethod() override;
};

}  // namespace Stackfront
