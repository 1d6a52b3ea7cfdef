#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Transform;
}

namespace Stackfront {

// The play scene's shared parents (projectiles, their impact effects, the main canvas, the map),
// assigned in the scene and published into the directory as it wakes. One per scene: a second one
// removes its own object.
class TransformHolder : public platform::Component {
public:

    platform::Ref<platform::Transform> totalBulletHolder;
    platform::Ref<platform::Transform> bulletsDestroyEffectHolder;
    platform::Ref<platform::Transform> mainCanvas;
    platform::Ref<platform::Transform> mapParent;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Stackfront
