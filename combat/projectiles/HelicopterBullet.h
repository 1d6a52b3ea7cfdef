#pragma once
#include "combat/projectiles/StunBullet.h"

namespace Stackfront {

// The helicopter's missile: a level flight with the whole missile turned to its aim; it bursts at
// the target and stays out of use for a moment while the burst plays.
class HelicopterBullet : public StunBullet {
public:
    platform::Ref<platform::Transform> rocketModel;
    bool waitToHide = false;

    static constexpr float helicopterArriveDistance = 0.5f;

    void SetTarget(platform::Transform* target, UnitBase* targetBase) override;
    void ClearEffectDependence() override;
    void Update() override;
};

}  // namespace Stackfront
