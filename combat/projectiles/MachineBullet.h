#pragma once
#include "combat/projectiles/CriticalBullet.h"

namespace Stackfront {

// The machine gun's round: the standard flight at its own speed.
class MachineBullet : public CriticalBullet {
public:
    float bulletSpeed = 15;  // becomes moveSpeed on creation

    void Awake() override;
};

}  // namespace Stackfront
