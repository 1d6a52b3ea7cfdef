#pragma once
#include "combat/units/AcherUnit.h"

namespace Stackfront {

// The sniper: shots that sometimes land for double damage, and the sound of the bolt being worked
// half a second after each shot.
class BullsEyeCharacter : public AcherUnit {
public:
    platform::Ref<platform::AudioSource> reloadSource;
    static constexpr float reloadSoundDelay = 0.5f;

    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void PlayAttackSound() override;

private:
    platform::Sequence PlayReloadLater();
};

}  // namespace Stackfront
