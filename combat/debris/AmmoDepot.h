#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}

namespace Stackfront {

// Loads every projectile template once for the ranged units, which take theirs from here instead
// of each loading its own. A template that failed to load stays empty (the store logs it).
class AmmoDepot : public platform::Component {
public:
    platform::Ref<platform::GameObject> rifleBulletPrefabs;
    platform::Ref<platform::GameObject> flamethrowerBulletPrefabs;
    platform::Ref<platform::GameObject> machineBulletPrefabs;
    platform::Ref<platform::GameObject> bazookaBulletPrefabs;
    platform::Ref<platform::GameObject> bullEyesBulletPrefabs;
    platform::Ref<platform::GameObject> jeepBulletPrefabs;
    platform::Ref<platform::GameObject> tankBulletPrefabs;
    platform::Ref<platform::GameObject> helicopterBulletPrefabs;
    platform::Ref<platform::GameObject> bladeWolfBulletPrefabs;
    platform::Ref<platform::GameObject> mechanicalDinoBulletPrefabs;
    platform::Ref<platform::GameObject> fakeMachineBulletPrefabs;
    platform::Ref<platform::GameObject> fakeJeepBulletPrefabs;
    platform::Ref<platform::GameObject> fakeMechanicalDinoPrefabs;

    void Awake() override;
};

}  // namespace Stackfront
