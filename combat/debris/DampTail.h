#pragma once
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class Transform;
}

namespace Stackfront {

// Makes a dangling part (a tail, an antenna) lag behind its parent: while it moves, the part turns
// towards its direction of travel, and every frame it eases back towards its rest pose.
class DampTail : public platform::Component {
public:
    static constexpr float settleRate = 0.05f;  // share of the way back to rest per frame

    platform::Ref<platform::Transform> targetChild;
    float dampWeight = 0.5f;
    platform::Vector3 lastPosChild{};
    platform::Vector3 deltaPos{};
    platform::Quaternion rotChildDefalt{};

    void Awake() override;
    void Update() override;

private:
    void Remember();
    bool remembered_ = false;  // the rest pose is taken once a part is known
};

}  // namespace Stackfront
