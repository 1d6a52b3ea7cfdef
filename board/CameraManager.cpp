/*
 * Tweens the scene's main camera between fixed local poses and the pose it had at start-up. Awake
 * claims the directory's slot and records that starting pose, so it has to run before a move is
 * asked for. The public moves differ only in target, duration and easing and share one helper,
 * which works on the camera's transform.
 */
#include "board/CameraManager.h"

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "services/SceneDirectory.h"

using Stackfront::CameraManager;

STACKFRONT_REGISTER_COMPONENT(CameraManager, platform::Component) {}

namespace Stackfront {

namespace {

using platform::tween::Ease;
using platform::tween::Tween;

void MoveTo(platform::Transform* t, platform::Vector3 pos, platform::Vector3 euler, float duration, Ease ease) {
    if (!t) {
        platform::Log::Error("CameraManager: no main camera to move");
        return;
    }
    // Both tweens below have the transform as their target, so one kill stops the old slide and
    // the old turn before they can compete with the new ones.
    Tween::Kill(t);
    Tween::LocalMove(t, pos, duration).SetEase(ease);
    Tween::LocalRotate(t, euler, duration).SetEase(ease);
}

}  // namespace

void CameraManager::Awake() {
    if (!SceneDirectory::Claim(Directory().cameraManager, this)) {
        platform::Destroy(gameObject());
        return;
    }
    FindCamera();
}

void CameraManager::OnDestroy() {
    SceneDirectory::Release(Directory().cameraManager, this);
}

void CameraManager::FindCamera() {
    // The manager usually sits on the camera itself; otherwise it takes the main camera.
    platform::Camera* cam = GetComponent<platform::Camera>();
    if (!cam) cam = platform::Camera::main();
    if (!cam) {
        platform::Log::Error("CameraManager: no main camera in the scene");
        return;
    }
    cameraT = cam->transform();
    // Local values are stored because MoveTo tweens local position and rotation; world values
    // would bring the camera back to the wrong place under a parent that is itself moved.
    mergerPos = cameraT->localPosition();
    mergerRot = cameraT->localEulerAngles();
}

void CameraManager::MoveCameraToBattle1() { MoveTo(cameraT.get(), battlePos1, battleRot1, moveTime, Ease::OutCubic); }

void CameraManager::MoveCameraWhenOpenBag(float duration) {
    MoveTo(cameraT.get(), bagInterfacePos, bagInterfaceRot, duration, Ease::InOutSine);
}

void CameraManager::MoveCameraToSetupPos() { MoveTo(cameraT.get(), mergerPos, mergerRot, setupMoveTime, Ease::InSine); }

}  // namespace Stackfront
