#pragma once
#include <cstdint>
#include <vector>

#include "combat/units/AcherUnit.h"

namespace Stackfront {

// The helicopter: rockets that sometimes stun, leaving from its launchers in turn, each with its
// own flash.
class HelicopterCharacter : public AcherUnit {
public:
    std::vector<platform::Ref<platform::Transform>> spawnBulletOverride;  // the launchers (template)
    std::vector<platform::Ref<platform::ParticleSystem>> spawnBulletEF;   // their flashes (template)
    std::int32_t spawnBulletIndex = 0;                                    // the launcher of the next rocket

    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void CreateBulletAndSetTargetForBullet() override;
};

}  // namespace Stackfront
