#pragma once
#include <cstdint>

#include "combat/projectiles/Bullet.h"

namespace Stackfront {

// A shot that sometimes freezes its target, slowing its walk for `freezeTime`.
class FreezeBullet : public Bullet {
public:
    std::int32_t freezeRate = 0;  // percent
    float freezeTime = 0;         // seconds
    platform::Ref<platform::Transform> shooterT;

    // Every freezing shot slows by the same ratio, whatever the template.
    static constexpr float freezeSpeedRatio = 0.4f;

    void SetInformation(platform::Transform* shooter) override;
    void DameMethod() override;
};

}  // namespace Stackfront
