#include "combat/units/UnitBase.h"

#include "foundation/StaticFuction.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using Stackfront::UnitBase;

STACKFRONT_REGISTER_COMPONENT(UnitBase, platform::Component) {
    type.Field("dame", &UnitBase::dame)
        .Field("maxHeal", &UnitBase::maxHeal)
        .Field("currenHeal", &UnitBase::currenHeal)
        .Field("isEnemy", &UnitBase::isEnemy)
        .Field("spawnCode", &UnitBase::spawnCode)
        .Field("rotationSpeed", &UnitBase::rotationSpeed)
        .Field("normalMoveSpeed", &UnitBase::normalMoveSpeed)
        .Field("attackDistance", &UnitBase::attackDistance)
        .Field("dragonArmorRotationSpeed", &UnitBase::dragonArmorRotationSpeed)
        .Property<float>(
            "bodyRadius", [](const UnitBase& u) { return u.bodyRadius(); },
            [](UnitBase& u, const float& r) { u.SetBodyRadius(r); });
}

namespace Stackfront {

namespace {

platform::Transform* ChildTransform(const platform::Transform* parent, const std::string& name) {
    platform::GameObject* g = StaticFuction::FindChild(parent, name);
    return g ? g->transform() : nullptr;
}

}  // namespace

void UnitBase::Awake() {
    currenHeal = maxHeal;
    moveSpeed = normalMoveSpeed;
    InitComponent();
    // Idle units on the board should not breathe in step.
    if (animator) animator->Play("Idle", 0, platform::Random::Range(0.0f, 1.0f));
}

void UnitBase::Start() { InitAttackAudio(); }

void UnitBase::InitAttackAudio() {
    // Enemy units never make attack sounds, so only the player's get a source.
    if (isEnemy || attackAudioSource) return;
    platform::AudioSource* source = gameObject()->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    attackAudioSource = source;
}

void UnitBase::InitComponent() {
    platform::Transform* own = transform();
    myTransform = own;
    myModel = ChildTransform(own, "Model");
    myCenter = ChildTransform(own, "Center");
    poisonEffectParent = ChildTransform(own, "PoisonedParent");
    freezeEffectParent = ChildTransform(own, "FreezeParent");
    stunEffectParent = ChildTransform(own, "StunParent");
    fireStrikeBurnParent = ChildTransform(own, "FireBurnParent");
    dragonArmorParent = ChildTransform(own, "DragonArmorParent");
    lifeStealParent = ChildTransform(own, "LifeStealParent");
    if (IsMeleeUnit()) windrunParent = ChildTransform(own, "WindrunParent");
    myCollider = GetComponent<platform::Collider>();
    if (platform::Camera* cam = platform::Camera::main()) cameraT = cam->transform();
    animator = myModel ? myModel->GetComponent<platform::Animator>() : nullptr;

    platform::Transform* canvasT = ChildTransform(own, "Canvas");
    healCanvas = canvasT ? canvasT->GetComponent<platform::Canvas>() : nullptr;
    if (healCanvas) {
        healCanvas->worldCamera = platform::Camera::main();
        healCanvas->SetEnabled(false);
    }
    healBar = ChildTransform(canvasT, "HealBar");
    platform::Transform* fillT = ChildTransform(canvasT, "Fill");
    healFill = fillT ? fillT->GetComponent<platform::Image>() : nullptr;
}

void UnitBase::LateUpdate() {
    // Keep the bar parallel to the camera's view plane so it reads flat on screen.
    if (!healCanvas || !healCanvas->enabled() || !healBar || !cameraT) return;
    const platform::Quaternion camRot = cameraT->rotation();
    healBar->LookAt(healBar->position() + camRot * platform::Vector3::forward(), camRot * platform::Vector3::up());
}

void UnitBase::PlayAnimation(const std::string& animationName) {
    if (animator) animator->SetTrigger(animationName);
}

void UnitBase::SetPositionInFloor(platform::Vector3 pos, platform::Quaternion rot) {
    startPosition = pos;
    startRotation = rot;
    transform()->SetPosition(pos);
}

void UnitBase::SelectTeam(bool enemy, platform::Color color) {
    isEnemy = enemy;
    if (healFill) healFill->color = color;
}

platform::Transform* UnitBase::GetUnitTransform() const { return myTransform ? myTransform.get() : transform(); }

void UnitBase::ChangerHealFill(platform::Image* newHealFill) { healFill = newHealFill; }

void UnitBase::SetHealBar() {
    if (healFill && maxHeal != 0) healFill->fillAmount = static_cast<float>(currenHeal) / static_cast<float>(maxHeal);
}

void UnitBase::ShowHealBar(bool show) {
    if (healCanvas) healCanvas->SetEnabled(show);
}

}  // namespace Stackfront
