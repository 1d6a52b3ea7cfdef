#include "combat/projectiles/FakeMechanicalDinoBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

using Stackfront::FakeMechanicalDinoBullet;

STACKFRONT_REGISTER_COMPONENT(FakeMechanicalDinoBullet, Stackfront::FakeBullet) {
    type.Field("rb", &FakeMechanicalDinoBullet::rb)
        .Field("explodeable", &FakeMechanicalDinoBullet::explodeable)
        .Field("lifeTime", &FakeMechanicalDinoBullet::lifeTime);
}

namespace Stackfront {

void FakeMechanicalDinoBullet::Awake() {
    FakeBullet::Awake();
    // A body already assigned is kept; the missile's own object is searched only when the field is
    // empty.
    if (!rb) rb = GetComponent<platform::Rigidbody>();
}

void FakeMechanicalDinoBullet::OnEnable() {
    FakeBullet::OnEnable();
    lifeTime = 0;
}

void FakeMechanicalDinoBullet::ActiveMissile() { lifeTime = 0; }

void FakeMechanicalDinoBullet::Update() {
    // No game time, no flight: while the battle is held the missile neither moves nor lands (its
    // target's pose may still settle in a frame without time).
    const float dt = platform::Time::deltaTime();
    if (dt <= 0) return;
    lifeTime += dt;
    platform::Transform* target = targetTransform.get();
    if (!target) {
        // Its target was removed mid-flight: the missile just ends, without a burst.
        if (rb) rb->velocity = platform::Vector3::zero();
        gameObject()->SetActive(false);
        return;
    }
    platform::Transform* t = transform();
    const platform::Vector3 aim = target->position();
    // Turning the missile does not move it: its position is read once for the frame (the world
    // position depends on the parent and the local position only).
    const platform::Vector3 here = t->position();
    const float distance = platform::Vector3::Distance(here, aim);
    // Farther than 1e-4 means the look direction is long enough to turn by, as LookAt would.
    if (distance > 1e-4f) t->SetRotation(platform::Quaternion::LookRotation(aim - here));
    // The speed is per frame of flight, as the volley was tuned.
    if (rb) rb->velocity = t->forward() * (moveSpeed * dt);
    if (distance < arriveDistanceMissile || lifeTime > maxLifeTime) End(here);
}

void FakeMechanicalDinoBullet::End(platform::Vector3 at) {
    if (rb) rb->velocity = platform::Vector3::zero();
    gameObject()->SetActive(false);
    if (explodeable) BulletEffects::ShowImpact(BulletEffects::Impact::Helicopter, BulletEffects::TowardsCamera(at, 0.3f));
}

void FakeMechanicalDinoBullet::ClearDependentComponent() {
    FakeBullet::ClearDependentComponent();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::Helicopter);
}

}  // namespace Stackfront
