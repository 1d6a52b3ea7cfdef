#pragma once
#include <cstdint>

#include "combat/projectiles/Bullet.h"

namespace Stackfront {

// A shot that sometimes poisons its target for half its damage per tick. The poison flash shows
// for both sides' shots.
class PoisonedBullet : public Bullet {
public:
    std::int32_t poisonedRate = 0;  // percent
    platform::Ref<platform::Transform> shooterT;

    void SetInformation(platform::Transform* shooter) override;
    void DameMethod() override;
};

}  // namespace Stackfront
