#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class Transform;
}

namespace Stackfront {

// Moves the main camera between the three board views: set-up (where the scene put it), battle
// and bag. Each move first stops whatever move is running, so a new one starts from the current
// pose. One per game: a second one removes its own object.
class CameraManager : public platform::Component {
public:

    static constexpr float moveTime = 0.8f;
    static constexpr float setupMoveTime = 0.3f;

    platform::Ref<platform::Transform> cameraT;
    platform::Vector3 mergerPos{}, mergerRot{};
    platform::Vector3 battlePos1{0, 10.31f, -12.54f}, battleRot1{46.17f, 0, 0};
    platform::Vector3 bagInterfacePos{0, 9.86f, -9.146f}, bagInterfaceRot{70.6f, 0, 0};

    void Awake() override;
    void OnDestroy() override;

    void MoveCameraToBattle1();
    void MoveCameraWhenOpenBag(float duration);
    void MoveCameraToSetupPos();

private:
    void FindCamera();
};

}  // namespace Stackfront
