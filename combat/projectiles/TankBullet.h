#pragma once
#include "combat/projectiles/CriticalBullet.h"

namespace Stackfront {

// The tank shell: flies straight at the target's centre (not level), fast, with the shell turned
// towards it; bursts on impact and stays out of use for a moment while the burst plays.
class TankBullet : public CriticalBullet {
public:
    platform::Ref<platform::Transform> rocketParent;  // the visible shell
    bool waitToHide = false;  // between impact and deactivation; no flight meanwhile
    float speedOverive = 35;

    void SetTarget(platform::Transform* target, UnitBase* targetBase) override;
    void ClearEffectDependence() override;
    void Update() override;
};

}  // namespace Stackfront
