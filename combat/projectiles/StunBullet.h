#pragma once
#include <cstdint>

#include "combat/projectiles/Bullet.h"

namespace Stackfront {

// A shot that sometimes stuns its target for `stunTime`.
class StunBullet : public Bullet {
public:
    std::int32_t stunRate = 0;  // percent
    float stunTime = 0;         // seconds
    platform::Ref<platform::Transform> shooter;  // the shooter's centre

    void SetInformation(platform::Transform* shooterT) override;
    void DameMethod() override;
};

}  // namespace Stackfront
