#pragma once
#include <cstdint>
#include <string>

#include "modes/BossBase.h"
#include "platform/Ref.h"

namespace platform {
class Transform;
}  // namespace platform

namespace Stackfront {

enum class PiggySkin : std::int32_t { piggyBank = 0, piggyZombie = 1, piggyEvil = 2 };

// The raid's boss: a round piggy in three stages of rising strength, each with its own skin and
// ornament (the bank piggy wears its hat, the zombie has lost it, the evil one grows a horn) and
// its own damage and health from the boss table at the player's level.
class PiggyBoss : public BossBase {
public:
    static constexpr std::int32_t lastStage = 2;
    static constexpr float piggyAttackDistance = 2;
    static constexpr float piggyBodyRadius = 3;

    platform::Ref<platform::Transform> theHat, theHorn;
    PiggySkin currenSkin = PiggySkin::piggyBank;

    void Awake() override;
    std::string StageName() const override;
    // The stage's material on "Body" (and on every part dressed in the same skin), and its
    // ornament: the hat at stage 0, no hat at stage 1, the horn at stage 2.
    void CustomSkin() override;
    // Damage and full health of the current skin from the boss row of the stored level.
    void LoadHealAndDame() override;

    // The material resource of a skin.
    static const char* SkinMaterialPath(PiggySkin skin);
};

}  // namespace Stackfront
