#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Stackfront {

class FakeBullet;

// The show volleys that the machine gun (7 tracers), the jeep (5 tracers) and the mechanical
// dino (8 missiles) fire beside every real shot. The firing character keeps the list of its fakes
// (`fakeBullet`) and runs the returned sequence on itself, so a volley ends with the unit. Fakes are
// reused: a volley launches the free ones in list order, one every 0.1 s, and only when the list
// runs out (the last volley still flying) does it create more.
class FakeVolley {
public:
    static constexpr float launchInterval = 0.1f;

    // Tracers from the muzzle at `target`, each with a muzzle flash; ones created because the list
    // ran out all leave at once, without flash.
    static platform::Sequence FireTracers(std::vector<platform::Ref<FakeBullet>>& fakes, platform::GameObject* prefab, int volleySize,
                                          platform::Ref<platform::Transform> muzzle, platform::Ref<platform::Transform> target,
                                          platform::Ref<platform::ParticleSystem> muzzleFlash);
    // One missile per launch point, in point order, at the target's centre; the left launch effect
    // plays for even points, the right one for odd. Of the first volley the missiles at list
    // positions 0, 2, 4, 6 burst where they end; ones created later burst when they leave from an
    // odd point.
    static platform::Sequence FireMissiles(std::vector<platform::Ref<FakeBullet>>& fakes, platform::GameObject* prefab,
                                           std::vector<platform::Ref<platform::Transform>> launchPoints,
                                           platform::Ref<platform::Transform> targetCentre,
                                           platform::Ref<platform::ParticleSystem> leftEffect,
                                           platform::Ref<platform::ParticleSystem> rightEffect);
    // Destroys every fake of the list (each releases what it holds first) and empties it.
    static void Clear(std::vector<platform::Ref<FakeBullet>>& fakes);

    // A new inactive fake under the scene's projectile parent; null (logged) for a bad template.
    static FakeBullet* Create(platform::GameObject* prefab);
};

}  // namespace Stackfront
