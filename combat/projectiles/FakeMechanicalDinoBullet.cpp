#include "combat/projectiles/FakeMechanicalDinoBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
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
    if (platform::Time::deltaTime() <= 0) return;
    lifeTime += platform::Time::deltaTime();
    platform::Transform* target = targetTransform.get();
    if (!target) {
        // Its target was removed mid-flight: the missile just ends, without a burst.
        if (rb) rb->velocity = platform::Vector3::zero();
        gameObject()->SetActive(false);
        return;
    }
    platform::Transform* t = transform();
    const platform::Vector3 aim = target->position();
    if (platform::Vector3::Distance(t->position(), aim) > 1e-4f) t->LookAt(aim);
    // The speed is per frame of flight, as the volley was tuned.
    if (rb) rb->velocity = t->forward() * (moveSpeed * platform::Time::deltaTime());
    if (platform::Vector3::Distance(t->position(), aim) < arriveDistanceMissile || lifeTime > maxLifeTime) End();
}

void FakeMechanicalDinoBullet::End() {
    if (rb) rb->velocity = platform::Vector3::zero();
    gameObject()->SetActive(false);
    if (explodeable)
        BulletEffects::ShowImpact(BulletEffects::Impact::Helicopter, BulletEffects::TowardsCamera(transform()->position(), 0.3f));
}

void FakeMechanicalDinoBullet::ClearDependentComponent() {
    FakeBullet::ClearDependentComponent();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::Helicopter);
}

}  // namespace Stackfront
