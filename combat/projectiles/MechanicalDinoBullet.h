#pragma once
#include "combat/projectiles/StunBullet.h"

namespace Stackfront {

// The mechanical dino's heavy round: a slow level flight that is put away the moment it strikes
// (no burst of its own; the missile volley carries the show).
class MechanicalDinoBullet : public StunBullet {
public:
    static constexpr float speedFactor = 0.5f;
    static constexpr float dinoArriveDistance = 0.5f;

    void Update() override;
};

}  // namespace Stackfront
