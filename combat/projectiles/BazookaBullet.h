#pragma once
#include "combat/projectiles/StunBullet.h"

namespace Stackfront {

// The bazooka rocket: a slower level flight with the rocket turned to its aim; bursts on impact
// and stays out of use for a moment while the burst plays.
class BazookaBullet : public StunBullet {
public:
    platform::Ref<platform::Transform> rocketModel;  // the visible rocket
    bool waitToHide = false;

    static constexpr float speedFactor = 0.7f;

    void SetTarget(platform::Transform* target, UnitBase* targetBase) override;
    void ClearEffectDependence() override;
    void Update() override;
};

}  // namespace Stackfront
