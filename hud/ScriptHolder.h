#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Stackfront {

class UnitManager;
class MergerUnitManager;
class UIManager;
class EffectPoolManager;
class BulletDestroyPool;
class PlasticPartsManager;
class SkillManager;
class UnlockFunctionManger;
class LevelPanelManager;
class AmmoDepot;

// The play scene's assignment of its main managers. As it wakes it publishes them into the
// directory (services/SceneDirectory.h), through which every component reaches them; it lives in
// the top game folder because its fields name managers of every folder. One per scene: a second
// one removes its own object.
class ScriptHolder : public platform::Component {
public:
    platform::Ref<UnitManager> unitManager;
    platform::Ref<MergerUnitManager> mergerUnitManager;
    platform::Ref<UIManager> uiManager;
    platform::Ref<EffectPoolManager> effectPoolManager;
    platform::Ref<BulletDestroyPool> bulletDestroyPool;
    platform::Ref<PlasticPartsManager> plasticPartsManager;
    platform::Ref<SkillManager> skillManager;
    platform::Ref<UnlockFunctionManger> unlockFunctionManger;
    platform::Ref<Stackfront::LevelPanelManager> LevelPanelManager;
    platform::Ref<AmmoDepot> ammoDepot;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Stackfront
