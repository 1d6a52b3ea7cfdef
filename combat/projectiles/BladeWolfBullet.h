#pragma once
#include "combat/projectiles/CriticalBullet.h"

namespace Stackfront {

// The blade wolf's plasma bolt: a slower level flight; it bursts on impact and stays out of use
// for a moment while the burst plays. It has no model to hide.
class BladeWolfBullet : public CriticalBullet {
public:
    float bulletSpeed = 15;  // becomes moveSpeed on creation
    bool waitToHide = false;

    static constexpr float speedFactor = 0.7f;

    void Awake() override;
    void SetTarget(platform::Transform* target, UnitBase* targetBase) override;
    void ClearEffectDependence() override;
    void Update() override;
};

}  // namespace Stackfront
