#pragma once
#include <cstdint>

#include "combat/projectiles/Bullet.h"

namespace Stackfront {

// A shot that sometimes hits for double damage; the player sees a flash above the struck enemy.
class CriticalBullet : public Bullet {
public:
    std::int32_t criticalRate = 0;                // percent
    platform::Ref<platform::Transform> shooterT;  // the shooter's centre

    void SetInformation(platform::Transform* shooter) override;
    void DameMethod() override;
};

}  // namespace Stackfront
