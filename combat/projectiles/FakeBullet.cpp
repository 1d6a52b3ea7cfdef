#include "combat/projectiles/FakeBullet.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

using Stackfront::FakeBullet;

STACKFRONT_REGISTER_COMPONENT(FakeBullet, platform::Component) {
    type.Field("moveSpeed", &FakeBullet::moveSpeed).Field("targetTransform", &FakeBullet::targetTransform);
}

namespace Stackfront {

void FakeBullet::Update() {
    platform::Transform* target = targetTransform.get();
    if (!target) {
        // Nothing to fly to (never aimed, or the target was removed): a tracer hanging in the air
        // would only be litter, so it is put away for the next volley.
        gameObject()->SetActive(false);
        return;
    }
    // No game time, no flight: a held battle's tracer neither moves nor arrives.
    if (platform::Time::deltaTime() <= 0) return;
    platform::Transform* t = transform();
    const platform::Vector3 here = t->position();
    actualyTarget = {target->position().x, here.y, target->position().z};
    t->SetPosition(platform::Vector3::MoveTowards(here, actualyTarget, moveSpeed * platform::Time::deltaTime()));
    if (platform::Vector3::Distance(t->position(), actualyTarget) < arriveDistance) {
        gameObject()->SetActive(false);
        targetTransform.Reset();
    }
}

}  // namespace Stackfront
