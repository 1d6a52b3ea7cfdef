#pragma once
#include "combat/projectiles/FakeBullet.h"
#include "platform/Vector3.h"

namespace platform {
class Rigidbody;
}

namespace Stackfront {

// A homing missile of the mechanical dino's show volley: it steers at its target on its rigid
// body for at most a second, and some of them burst where they end. No damage.
class FakeMechanicalDinoBullet : public FakeBullet {
public:
    platform::Ref<platform::Rigidbody> rb;
    bool explodeable = false;  // shows a burst when it ends
    float lifeTime = 0;        // seconds since launch

    static constexpr float arriveDistanceMissile = 0.2f;
    static constexpr float maxLifeTime = 1;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ClearDependentComponent() override;
    // Restarts the flight clock of a missile that is launched again.
    void ActiveMissile();

private:
    // Stops the missile at `at` (where it is), with its burst if it has one.
    void End(platform::Vector3 at);
};

}  // namespace Stackfront
