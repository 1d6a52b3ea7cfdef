#pragma once
#include <memory>

#include "foundation/MultiTimeAudioSourceClass.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/SceneDirectory.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace Stackfront {

// Every sound of the game: one player per interface, reward and skill sound, the two pools of
// overlapping hit sounds, and the clips the battle units play on their own players. Each play
// operation checks its own setting: music for the theme, sound effects for everything else except
// the eight skill sounds, which always play. Created in the loading scene and kept for the run;
// reached through `Directory().audio()`, which is a silent one (no players, no vibration) where
// the game has none.
class AudioManager : public platform::Component {
public:
    // The stand-in the directory hands out when no AudioManager is awake.
    static std::shared_ptr<AudioManager> MakeSilent();

    // Players, one per sound, on this manager's object.
    platform::Ref<platform::AudioSource> themeSource, victorySource, defetSource, clickSource, confirmSource, buySource,
        coinMoveSource, unlockUnitSource, claimButtonSource, rewardSource, rewardCoinSource, upgradeButtonSource,
        flyCoinSource, holdUnitSource, dropUnitSource;
    platform::Ref<platform::AudioSource> FireStrikeSource, StoneSkinSource, WindrunSource, LifeStealSource, MeteorSource,
        DragonArmorSource, SnowBoulderSource, BashSource;

    // Clips the units play themselves.
    std::shared_ptr<platform::AudioClip> xenomorphRexWalkSound, DretchRapterAttackSound, BasiliskAttackSound,
        TyrantQueenAttackSound, SuperTytantAttackSound, venomAttackSound, predatorAttackSound, redWarlordAttackSound,
        xenomorphRexAttackSound;
    std::shared_ptr<platform::AudioClip> rifleBulletSound, flameBulletSound, machineBulletSound, bazookaBulletSound,
        bullEyesBulletSound, tankBulletSound, helicopterBulletSound, bladeWolfBulletSound, bullEyesReloadSound;

    // Hits that may overlap.
    std::unique_ptr<MultiTimeAudioSourceClass> armyManHitAudioClass;
    std::unique_ptr<MultiTimeAudioSourceClass> alienHitAudioClass;

    // Victory and defeat start this long after the call.
    static constexpr float resultSoundDelay = 0.35f;

    ~AudioManager() override;
    void Awake() override;
    void OnDestroy() override;

    // Gated by music; the theme loops until stopped.
    void PlayThemeMusic();
    void StopThemeMusic();

    // Gated by sound effects.
    void PlayVictory();
    void PlayLose();
    void PlayClick();
    void PlayConfirm();
    void PlayBuy();
    void PlayCoinMove();
    void PlayUnlockUnit();
    void PlayClaimButton();
    void PlayReward();
    void PlayCoinReward();
    void PlayUpgradeButton();
    void PlayFlyCoin();
    void PlayHoldUnit();
    void PlayDropUnit();

    // Skill sounds: no setting silences them.
    void PlayFireStrike();
    void PlayStoneSkin();
    void PlayWindRun();
    void PlayLifeSteal();
    void PlayMeteor();
    void PlayDragonArmor();
    void PlaySnowBoulder();
    void PlayBash();

    // Gated by vibration.
    void PlayVibrate();

private:
    bool silent_ = false;
    platform::Ref<platform::AudioSource> AddPlayer(const char* clipPath);
    static void Trigger(const platform::Ref<platform::AudioSource>& source, bool allowed, float delay = 0);
};

inline AudioManager& SceneDirectory::audio() {
    if (AudioManager* a = audioManager.get()) return *a;
    if (!silentAudio_) silentAudio_ = AudioManager::MakeSilent();
    return *silentAudio_;
}

}  // namespace Stackfront
