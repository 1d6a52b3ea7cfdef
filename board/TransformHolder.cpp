/*
 * Publishes the scene's shared parent transforms into the scene directory while this object lives.
 * Awake claims the directory's holder slot first and then copies the references across; OnDestroy
 * takes them out again, but just for the holder that won the claim.
 */
#include "board/TransformHolder.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "services/SceneDirectory.h"

using Stackfront::TransformHolder;

STACKFRONT_REGISTER_COMPONENT(TransformHolder, platform::Component) {
    type.Field("totalBulletHolder", &TransformHolder::totalBulletHolder)
        .Field("bulletsDestroyEffectHolder", &TransformHolder::bulletsDestroyEffectHolder)
        .Field("mainCanvas", &TransformHolder::mainCanvas)
        .Field("mapParent", &TransformHolder::mapParent);
}

namespace Stackfront {

void TransformHolder::Awake() {
    SceneDirectory& d = Directory();
    if (!SceneDirectory::Claim(d.transformHolder, this)) {
        platform::Destroy(gameObject());
        return;
    }
    // A reference left unset in the scene is skipped, so it does not overwrite an entry already in
    // the directory.
    if (totalBulletHolder) d.totalBulletHolder = totalBulletHolder;
    if (bulletsDestroyEffectHolder) d.bulletsDestroyEffectHolder = bulletsDestroyEffectHolder;
    if (mainCanvas) d.mainCanvas = mainCanvas;
    if (mapParent) d.mapParent = mapParent;
}

void TransformHolder::OnDestroy() {
    SceneDirectory& d = Directory();
    // A rejected duplicate is destroyed too, and must not wipe the first holder's entries.
    if (d.transformHolder.get() != this) return;
    d.transformHolder.Reset();
    d.totalBulletHolder.Reset();
    d.bulletsDestroyEffectHolder.Reset();
    d.mainCanvas.Reset();
    d.mapParent.Reset();
}

}  // namespace Stackfront
