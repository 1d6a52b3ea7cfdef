/*
 * Registers the scene-assigned manager references under string field names and keeps the static
 * instance pointer through which other components find them. Awake sets the pointer and OnDestroy
 * clears it, so readers have to allow for null outside that span.
 */
#include "board/ScriptHolder.h"

#include "board/UnitManager.h"
#include "combat/debris/AmmoDepot.h"
#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

using Stackfront::ScriptHolder;

STACKFRONT_REGISTER_COMPONENT(ScriptHolder, platform::Component) {
    type.Field("unitManager", &ScriptHolder::unitManager)
        .Field("mergerUnitManager", &ScriptHolder::mergerUnitManager)
        .Field("uiManager", &ScriptHolder::uiManager)
        .Field("effectPoolManager", &ScriptHolder::effectPoolManager)
        .Field("bulletDestroyPool", &ScriptHolder::bulletDestroyPool)
        .Field("plasticPartsManager", &ScriptHolder::plasticPartsManager)
        .Field("skillManager", &ScriptHolder::skillManager)
        .Field("unlockFunctionManger", &ScriptHolder::unlockFunctionManger)
        .Field("LevelPanelManager", &ScriptHolder::LevelPanelManager)
        .Field("ammoDepot", &ScriptHolder::ammoDepot);
}

namespace Stackfront {

ScriptHolder* ScriptHolder::instance = nullptr;

void ScriptHolder::Awake() {
    if (instance && instance != this) {
        // The duplicate leaves before it touches instance, so the first holder stays the published
        // one.
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ScriptHolder::OnDestroy() {
    // The comparison keeps a destroyed duplicate from clearing the pointer to the holder still in
    // use.
    if (instance == this) instance = nullptr;
}

}  // namespace Stackfront
