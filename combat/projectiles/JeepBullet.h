#pragma once
#include "combat/projectiles/FreezeBullet.h"

namespace Stackfront {

// The jeep's frost round: the standard flight at its own speed.
class JeepBullet : public FreezeBullet {
public:
    float bulletSpeed = 15;  // becomes moveSpeed on creation

    void Awake() override;
};

}  // namespace Stackfront
