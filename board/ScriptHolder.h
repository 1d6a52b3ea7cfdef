#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Stackfront {

class UnitManager;
class EffectPoolManager;
class BulletDestroyPool;
class PlasticPartsManager;
class AmmoDepot;

// The play scene's directory of its main managers, assigned in the scene, so components reach
// them without searching. One per scene: a second one removes its own object.
class ScriptHolder : public platform::Component {
public:
    static ScriptHolder* instance;

    platform::Ref<UnitManager> unitManager;
    platform::Ref<EffectPoolManager> effectPoolManager;
    platform::Ref<BulletDestroyPool> bulletDestroyPool;
    platform::Ref<PlasticPartsManager> plasticPartsManager;
    platform::Ref<AmmoDepot> ammoDepot;
    // Managers of the folders above the board: held as plain components so this header names no
    // class above it; readers cast them to their class.
    platform::Ref<platform::Component> mergerUnitManager;
    platform::Ref<platform::Component> uiManager;
    platform::Ref<platform::Component> skillManager;
    platform::Ref<platform::Component> unlockFunctionManger;
    platform::Ref<platform::Component> LevelPanelManager;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Stackfront
