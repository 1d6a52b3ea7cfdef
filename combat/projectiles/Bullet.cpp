#include "combat/projectiles/Bullet.h"

#include <exception>

#include "combat/units/UnitBase.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

using Stackfront::Bullet;

STACKFRONT_REGISTER_COMPONENT(Bullet, platform::Component) {
    type.Field("dame", &Bullet::dame).Field("moveSpeed", &Bullet::moveSpeed);
}

namespace Stackfront {

void Bullet::SetTarget(platform::Transform* target, UnitBase* targetBase) {
    targetTransform = target;
    targetUnitBase = targetBase;
    targetGiven_ = target != nullptr;
    if (!target)
        platform::Log::Error("projectile " + gameObject()->name + ": fired without an aim point; it is put away");
}

void Bullet::SetInformation(platform::Transform* shooterT) {
    // Only remembered to tell an orphan later; the kinds that use their shooter keep their own.
    launcher_ = shooterT;
    hasLauncher_ = shooterT != nullptr;
}

void Bullet::Update() {
    if (!EnsureTarget()) return;
    if (MoveTowardsPoint(LevelAimPoint(), moveSpeed, arriveDistance) && Strike()) PutAway();
}

bool Bullet::Strike() {
    try {
        DameMethod();
        return true;
    } catch (const std::exception& e) {
        platform::Log::Error("projectile " + gameObject()->name + ": its strike failed (" + e.what() + "); it is put away");
    } catch (...) {
        platform::Log::Error("projectile " + gameObject()->name + ": its strike failed; it is put away");
    }
    PutAway();
    return false;
}

platform::Vector3 Bullet::LevelAimPoint() const {
    const platform::Vector3 target = targetTransform->position();
    return {target.x, transform()->position().y, target.z};
}

bool Bullet::MoveTowardsPoint(platform::Vector3 point, float speed, float arriveWithin) {
    platform::Transform* t = transform();
    t->SetPosition(platform::Vector3::MoveTowards(t->position(), point, speed * platform::Time::deltaTime()));
    return platform::Vector3::Distance(t->position(), point) < arriveWithin;
}

bool Bullet::EnsureTarget() {
    if (targetTransform) return true;
    // A projectile in flight whose target was removed from the scene has nothing to hit; one fired
    // without a target was already reported by SetTarget.
    if (targetGiven_)
        platform::Log::Info("projectile " + gameObject()->name + ": its target was removed in flight; it is put away");
    targetGiven_ = false;
    targetUnitBase.Reset();
    PutAway();
    return false;
}

void Bullet::PutAway() {
    if (hasLauncher_ && !launcher_) {
        // The shooter was destroyed without clearing its projectiles: nothing will ever reuse or
        // destroy this one.
        if (!reportedOrphan_) {
            reportedOrphan_ = true;
            platform::Log::Error("projectile " + gameObject()->name + ": its shooter is gone; it removes itself");
        }
        ClearEffectDependence();
        gameObject()->SetActive(false);
        platform::Destroy(gameObject());
        return;
    }
    gameObject()->SetActive(false);
}

platform::Sequence Bullet::HideAfterImpact(bool* waitToHide) {
    co_await platform::Wait(hideDelay);
    *waitToHide = false;
    PutAway();
}

}  // namespace Stackfront
