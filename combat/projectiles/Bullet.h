#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace platform {
class Transform;
}

namespace Stackfront {

class UnitBase;

// One shot of a ranged unit: flies from the muzzle to the target's centre and, on arrival, deals
// its damage and rolls its kind's special effect. The shooter owns it and reuses it: an inactive
// projectile is free. Kinds without a flight of their own use the level flight here.
class Bullet : public platform::Component {
public:
    std::int32_t dame = 0;  // set by the shooter
    float moveSpeed = 15;   // units per second
    platform::Ref<platform::Transform> targetTransform;  // the target's centre; not owned
    platform::Ref<UnitBase> targetUnitBase;              // receives the damage; not owned

    // Distance to the aim point below which the standard flight has arrived.
    static constexpr float arriveDistance = 0.1f;

    // ---- virtual operations, in slot order ----
    // Stores the aim point and the target unit; every shot calls it after activating the projectile.
    virtual void SetTarget(platform::Transform* target, UnitBase* targetBase);
    // The shooter's centre, given once when the shooter creates the projectile.
    virtual void SetInformation(platform::Transform* shooterT);
    // Deals the damage and the kind's effect to the target.
    virtual void DameMethod() = 0;
    // Called just before the shooter destroys the projectile.
    virtual void ClearEffectDependence() {}

    void SetDame(std::int32_t newDame) { dame = newDame; }

    // Standard flight: level at the muzzle's height, never past the aim point.
    void Update() override;

protected:
    // (target x, own height, target z).
    platform::Vector3 LevelAimPoint() const;
    // Moves towards `point` by at most speed × frame time; true once closer than `arriveWithin`.
    bool MoveTowardsPoint(platform::Vector3 point, float speed, float arriveWithin);
    // False when there is nothing to fly to (no target given, or the target's object was destroyed
    // in flight); the projectile has then been put away.
    bool EnsureTarget();
    // The flight is over: the projectile becomes free for its shooter again. One that outlived its
    // shooter has no pool to go back to and removes itself instead.
    void PutAway();
    // DameMethod, guarded: a strike that throws is reported and the projectile put away, so a
    // broken target cannot make the shot strike again every frame. False when it threw.
    bool Strike();
    // Heavy kinds: waits out the impact, then puts the projectile away.
    platform::Sequence HideAfterImpact(bool* waitToHide);
    static constexpr float hideDelay = 0.75f;

private:
    platform::Ref<platform::Transform> launcher_;  // who created it (SetInformation); empty once destroyed
    bool hasLauncher_ = false;
    bool targetGiven_ = false;
    bool reportedOrphan_ = false;
};

}  // namespace Stackfront
