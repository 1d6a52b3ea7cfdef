#pragma once
#include "combat/projectiles/Bullet.h"

namespace Stackfront {

// The plain shot: its damage and nothing else.
class NormalBullet : public Bullet {
public:
    void DameMethod() override;
};

}  // namespace Stackfront
