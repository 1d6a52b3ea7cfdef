/*
 * Turns each play call into the start of one source prepared in advance. Awake first claims the
 * directory's slot, then loads the clips, builds the hit pools and adds one source per interface,
 * reward and skill sound. From then on the sound methods pass through Trigger, which drops a call
 * when its setting is off or when the source or its clip is missing. Settings are static flags
 * read afresh at each call, so nothing here has to be told when they change. An instance whose
 * Awake has not run holds empty references, and its play calls do nothing.
 */
#include "foundation/AudioManager.h"

#include "foundation/SettingManager.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"

namespace Stackfront {

using platform::AudioClip;
using platform::AudioSource;
using platform::Ref;
using platform::Resources;

STACKFRONT_REGISTER_COMPONENT(AudioManager, platform::Component) {}

AudioManager::~AudioManager() = default;

// The instance is made without a game object and Awake is not called here, so its sources, clips
// and hit pools stay empty. Sound calls then end at Trigger's null check, and the flag is needed
// only for vibration, which has no source to test. Code that reaches for a clip or a hit pool
// directly must expect null from this instance.
std::shared_ptr<AudioManager> AudioManager::MakeSilent() {
    auto silent = std::make_shared<AudioManager>();
    silent->silent_ = true;
    return silent;
}

void AudioManager::Awake() {
    // The claim comes before any loading, so an object that is refused the slot leaves without
    // adding sources or keeping itself alive across scenes.
    if (!SceneDirectory::Claim(Directory().audioManager, this)) {
        engineState().engine->Destroy(gameObject());
        return;
    }
    engineState().engine->DontDestroyOnLoad(gameObject());

    // Hits can follow each other faster than a clip ends, so they go through pools instead of a
    // single source. Each pool is given this manager along with its clip.
    armyManHitAudioClass = std::make_unique<MultiTimeAudioSourceClass>(Resources::Load<AudioClip>(StringHolder::ArmyHitSound), this);
    alienHitAudioClass = std::make_unique<MultiTimeAudioSourceClass>(Resources::Load<AudioClip>(StringHolder::AlienHitSound), this);

    themeSource = AddPlayer(StringHolder::ThemeSound);
    victorySource = AddPlayer(StringHolder::VictorySound);
    defetSource = AddPlayer(StringHolder::LoseSound);
    clickSource = AddPlayer(StringHolder::ClickSound);
    confirmSource = AddPlayer(StringHolder::ConfirmSound);
    buySource = AddPlayer(StringHolder::BuyButtonSound);
    coinMoveSource = AddPlayer(StringHolder::CoinMoveSound);
    unlockUnitSource = AddPlayer(StringHolder::UnlockSound);
    claimButtonSource = AddPlayer(StringHolder::ClaimButtonSound);
    rewardSource = AddPlayer(StringHolder::RewardSound);
    rewardCoinSource = AddPlayer(StringHolder::CoinRewardSound);
    upgradeButtonSource = AddPlayer(StringHolder::UpgradeButtonSound);
    flyCoinSource = AddPlayer(StringHolder::FlyCoinSound);
    holdUnitSource = AddPlayer(StringHolder::HoldUnitSound);
    dropUnitSource = AddPlayer(StringHolder::DropUnitSound);
    FireStrikeSource = AddPlayer(StringHolder::FireStrikeSound);
    StoneSkinSource = AddPlayer(StringHolder::StoneSkinSound);
    WindrunSource = AddPlayer(StringHolder::WindrunSound);
    LifeStealSource = AddPlayer(StringHolder::LifeStealSound);
    MeteorSource = AddPlayer(StringHolder::MeteorSound);
    DragonArmorSource = AddPlayer(StringHolder::DragonArmorSound);
    SnowBoulderSource = AddPlayer(StringHolder::SnowBoulderSound);
    BashSource = AddPlayer(StringHolder::BashSound);
    // The theme is the one sound that runs on under the whole game.
    if (themeSource) themeSource->loop = true;

    // These are loaded as bare clips without a source here, because each unit plays them on a
    // player of its own.
    xenomorphRexWalkSound = Resources::Load<AudioClip>(StringHolder::XenomorphRexWalkSound);
    DretchRapterAttackSound = Resources::Load<AudioClip>(StringHolder::DretchRapterAttackSound);
    BasiliskAttackSound = Resources::Load<AudioClip>(StringHolder::BasiliskAttackSound);
    TyrantQueenAttackSound = Resources::Load<AudioClip>(StringHolder::TyrantQueenAttackSound);
    SuperTytantAttackSound = Resources::Load<AudioClip>(StringHolder::SuperTyrantAttackSound);
    venomAttackSound = Resources::Load<AudioClip>(StringHolder::VenomAttackSound);
    predatorAttackSound = Resources::Load<AudioClip>(StringHolder::PredatorAttackSound);
    redWarlordAttackSound = Resources::Load<AudioClip>(StringHolder::RedWarlordAttackSound);
    xenomorphRexAttackSound = Resources::Load<AudioClip>(StringHolder::XenomorphRexAttackSound);
    rifleBulletSound = Resources::Load<AudioClip>(StringHolder::RifleShootSound);
    flameBulletSound = Resources::Load<AudioClip>(StringHolder::FlamethrowerShootSound);
    machineBulletSound = Resources::Load<AudioClip>(StringHolder::MachineShootSound);
    bazookaBulletSound = Resources::Load<AudioClip>(StringHolder::BazookaShootSound);
    bullEyesBulletSound = Resources::Load<AudioClip>(StringHolder::BullEyesShootSound);
    tankBulletSound = Resources::Load<AudioClip>(StringHolder::TankShootSound);
    helicopterBulletSound = Resources::Load<AudioClip>(StringHolder::HelicopterShootSound);
    bladeWolfBulletSound = Resources::Load<AudioClip>(StringHolder::BladeWolfShootSound);
    bullEyesReloadSound = Resources::Load<AudioClip>(StringHolder::BullEyesReloadSound);
}

void AudioManager::OnDestroy() { SceneDirectory::Release(Directory().audioManager, this); }

// Playing on awake is switched off before the clip is assigned, so adding a source cannot start
// its sound. The returned reference is what the Play methods later hand to Trigger.
Ref<AudioSource> AudioManager::AddPlayer(const char* clipPath) {
    AudioSource* s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
    // A missing clip leaves the player silent; the store has already said which file is missing.
    s->clip = Resources::Load<AudioClip>(clipPath);
    return Ref<AudioSource>(s);
}

// The setting is tested only at the moment of the call: switching it off later neither cancels a
// delayed start nor stops a sound already running. A delay of 0, the default, starts at once,
// while 0.35 goes through PlayDelayed.
void AudioManager::Trigger(const Ref<AudioSource>& source, bool allowed, float delay) {
    if (!allowed) return;
    AudioSource* s = source.get();
    if (!s || !s->clip) return;
    if (delay > 0) s->PlayDelayed(delay);
    else s->Play();
}

// Music follows soundStatus, whereas the effects below follow volumeStatus; the two flags are easy
// to swap by mistake.
void AudioManager::PlayThemeMusic() { Trigger(themeSource, SettingManager::soundStatus); }
// Stopping looks at no setting, so the theme can still be silenced after music has been switched
// off.
void AudioManager::StopThemeMusic() {
    if (themeSource) themeSource->Stop();
}

// The result sounds are the only ones here that pass a delay. The effects setting is checked when
// the result is announced, not when the sound begins.
void AudioManager::PlayVictory() { Trigger(victorySource, SettingManager::volumeStatus, resultSoundDelay); }
void AudioManager::PlayLose() { Trigger(defetSource, SettingManager::volumeStatus, resultSoundDelay); }
void AudioManager::PlayClick() { Trigger(clickSource, SettingManager::volumeStatus); }
void AudioManager::PlayConfirm() { Trigger(confirmSource, SettingManager::volumeStatus); }
void AudioManager::PlayBuy() { Trigger(buySource, SettingManager::volumeStatus); }
void AudioManager::PlayCoinMove() { Trigger(coinMoveSource, SettingManager::volumeStatus); }
void AudioManager::PlayUnlockUnit() { Trigger(unlockUnitSource, SettingManager::volumeStatus); }
void AudioManager::PlayClaimButton() { Trigger(claimButtonSource, SettingManager::volumeStatus); }
void AudioManager::PlayReward() { Trigger(rewardSource, SettingManager::volumeStatus); }
void AudioManager::PlayCoinReward() { Trigger(rewardCoinSource, SettingManager::volumeStatus); }
void AudioManager::PlayUpgradeButton() { Trigger(upgradeButtonSource, SettingManager::volumeStatus); }
void AudioManager::PlayFlyCoin() { Trigger(flyCoinSource, SettingManager::volumeStatus); }
void AudioManager::PlayHoldUnit() { Trigger(holdUnitSource, SettingManager::volumeStatus); }
void AudioManager::PlayDropUnit() { Trigger(dropUnitSource, SettingManager::volumeStatus); }

// Passing true skips only the setting; a missing source or clip still leaves the skill silent.
void AudioManager::PlayFireStrike() { Trigger(FireStrikeSource, true); }
void AudioManager::PlayStoneSkin() { Trigger(StoneSkinSource, true); }
void AudioManager::PlayWindRun() { Trigger(WindrunSource, true); }
void AudioManager::PlayLifeSteal() { Trigger(LifeStealSource, true); }
void AudioManager::PlayMeteor() { Trigger(MeteorSource, true); }
void AudioManager::PlayDragonArmor() { Trigger(DragonArmorSource, true); }
void AudioManager::PlaySnowBoulder() { Trigger(SnowBoulderSource, true); }
void AudioManager::PlayBash() { Trigger(BashSource, true); }

// Vibration does not pass through Trigger, so the silent instance has to be excluded here by its
// flag.
void AudioManager::PlayVibrate() {
    if (!silent_ && SettingManager::vibrateStatus) platform::Device::Vibrate();
}

}  // namespace Stackfront
