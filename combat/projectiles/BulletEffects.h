#pragma once
#include "platform/Vector3.h"

namespace Stackfront {

// The projectiles' side of the effect pools: the small flashes shown above a target hit by a
// special effect, and the impact effects of the heavy kinds. A missing pool manager (a scene
// without one) costs the effect, never the shot, and is reported once per scene.
class BulletEffects {
public:
    enum class Flash { Critical, Freeze, Poisoned, Stun };
    enum class Impact { Tank, Bazooka, Helicopter, BladeWolf, BullEyes };

    // Takes a flash from the general pool, puts it at `position` and activates it.
    static void ShowFlash(Flash kind, platform::Vector3 position);
    // Takes an impact effect (only while the effects switch is on), puts it at `position` and
    // activates it.
    static void ShowImpact(Impact kind, platform::Vector3 position);
    // Destroys one idle impact effect of that kind, so the impact pools shrink with the projectiles.
    static void RemoveIdleImpact(Impact kind);
    // position + k × (main camera − position): drawn in front of the units. Without a camera the
    // position is kept.
    static platform::Vector3 TowardsCamera(platform::Vector3 position, float k);
};

}  // namespace Stackfront
