/*
 * Publishes the first holder that wakes as the static instance and registers its four transforms
 * as scene fields; instance is null before that Awake and again once that holder is destroyed.
 */
#include "board/TransformHolder.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

using Stackfront::TransformHolder;

STACKFRONT_REGISTER_COMPONENT(TransformHolder, platform::Component) {
    type.Field("totalBulletHolder", &TransformHolder::totalBulletHolder)
        .Field("bulletsDestroyEffectHolder", &TransformHolder::bulletsDestroyEffectHolder)
        .Field("mainCanvas", &TransformHolder::mainCanvas)
        .Field("mapParent", &TransformHolder::mapParent);
}

namespace Stackfront {

TransformHolder* TransformHolder::instance = nullptr;

void TransformHolder::Awake() {
    if (instance && instance != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
}

void TransformHolder::OnDestroy() {
    // A duplicate never became instance, so its removal leaves the pointer alone.
    if (instance == this) instance = nullptr;
}

}  // namespace Stackfront
