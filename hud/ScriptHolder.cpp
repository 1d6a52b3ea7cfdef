#include "hud/ScriptHolder.h"

#include "board/MergerUnitManager.h"
#include "board/UnitManager.h"
#include "combat/debris/AmmoDepot.h"
#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "hud/UIManager.h"
#include "hud/UnlockFunctionManger.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "progression/LevelPanelManager.h"
#include "services/SceneDirectory.h"
#include "skills/SkillManager.h"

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

namespace {

// The scene's assignments the directory takes from the holder.
template <class F>
void ForEachAssignment(ScriptHolder& h, SceneDirectory& d, F&& f) {
    f(h.unitManager, d.unitManager);
    f(h.mergerUnitManager, d.mergerUnitManager);
    f(h.uiManager, d.uiManager);
    f(h.effectPoolManager, d.effectPoolManager);
    f(h.bulletDestroyPool, d.bulletDestroyPool);
    f(h.plasticPartsManager, d.plasticPartsManager);
    f(h.skillManager, d.skillManager);
    f(h.unlockFunctionManger, d.unlockFunctionManger);
    f(h.LevelPanelManager, d.LevelPanelManager);
    f(h.ammoDepot, d.ammoDepot);
}

}  // namespace

void ScriptHolder::Awake() {
    SceneDirectory& d = Directory();
    if (!SceneDirectory::Claim(d.scriptHolder, this)) {
        platform::Destroy(gameObject());
        return;
    }
    // What the scene left empty stays as it is (a manager may have plugged itself in already).
    ForEachAssignment(*this, d, [](const auto& assigned, auto& slot) {
        if (assigned) slot = assigned;
    });
}

void ScriptHolder::OnDestroy() {
    SceneDirectory& d = Directory();
    if (d.scriptHolder.get() != this) return;
    d.scriptHolder.Reset();
    // The scene's managers go with it. The two that keep slots of their own (skills, guides) let go
    // of them when they themselves go.
    d.unitManager.Reset();
    d.mergerUnitManager.Reset();
    d.uiManager.Reset();
    d.effectPoolManager.Reset();
    d.bulletDestroyPool.Reset();
    d.plasticPartsManager.Reset();
    d.LevelPanelManager.Reset();
    d.ammoDepot.Reset();
}

}  // namespace Stackfront
