// The audio manager: which setting silences which sound, delays, the looping theme, vibration,
// the overlapping hit pools and the one manager that outlives the scene change.
#include "foundation/AudioManager.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "foundation/MultiTimeAudioSourceClass.h"
#include "platform/audio/AudioSource.h"

namespace {

using audiotest::AudioWorld;
using platform::AudioSource;
using platform::NullAudioBackend;
using Stackfront::AudioManager;
using Stackfront::SettingManager;

// Which setting flag can mute a sound. None marks sounds that neither flag touches, so they are
// expected to play even with both flags off.
enum class Gate { Music, Effects, None };

// One row of the sound table: the method to call and the clip it must start. The name in op goes
// into the failure message, because a member pointer does not print as anything readable.
struct SoundCase {
    const char* op;
    // Being a member pointer, it is called as (m->*s.play)(), which lets one loop drive all the
    // play methods in the table.
    void (AudioManager::*play)();
    const char* clip;
    Gate gate;
};

// What silences each sound: music for the theme, nothing for the eight skills, effects otherwise.
const SoundCase kSounds[] = {
    {"PlayThemeMusic", &AudioManager::PlayThemeMusic, "Audio/Theme", Gate::Music},
    {"PlayVictory", &AudioManager::PlayVictory, "Audio/Victory", Gate::Effects},
    {"PlayLose", &AudioManager::PlayLose, "Audio/Lose", Gate::Effects},
    {"PlayClick", &AudioManager::PlayClick, "Audio/Click", Gate::Effects},
    {"PlayConfirm", &AudioManager::PlayConfirm, "Audio/Confirm", Gate::Effects},
    {"PlayBuy", &AudioManager::PlayBuy, "Audio/BuyButton", Gate::Effects},
    {"PlayCoinMove", &AudioManager::PlayCoinMove, "Audio/CoinMove", Gate::Effects},
    {"PlayUnlockUnit", &AudioManager::PlayUnlockUnit, "Audio/Unlock", Gate::Effects},
    {"PlayClaimButton", &AudioManager::PlayClaimButton, "Audio/ClaimButton", Gate::Effects},
    {"PlayReward", &AudioManager::PlayReward, "Audio/Reward", Gate::Effects},
    {"PlayCoinReward", &AudioManager::PlayCoinReward, "Audio/CoinReward", Gate::Effects},
    {"PlayUpgradeButton", &AudioManager::PlayUpgradeButton, "Audio/UpgradeButton", Gate::Effects},
    {"PlayFlyCoin", &AudioManager::PlayFlyCoin, "Audio/FlyCoin", Gate::Effects},
    {"PlayHoldUnit", &AudioManager::PlayHoldUnit, "Audio/HoldUnit", Gate::Effects},
    {"PlayDropUnit", &AudioManager::PlayDropUnit, "Audio/DropUnit", Gate::Effects},
    {"PlayFireStrike", &AudioManager::PlayFireStrike, "Audio/FireStrike", Gate::None},
    {"PlayStoneSkin", &AudioManager::PlayStoneSkin, "Audio/StoneSkin", Gate::None},
    {"PlayWindRun", &AudioManager::PlayWindRun, "Audio/Windrun", Gate::None},
    {"PlayLifeSteal", &AudioManager::PlayLifeSteal, "Audio/LifeSteal", Gate::None},
    {"PlayMeteor", &AudioManager::PlayMeteor, "Audio/Meteor", Gate::None},
    {"PlayDragonArmor", &AudioManager::PlayDragonArmor, "Audio/DragonArmor", Gate::None},
    {"PlaySnowBoulder", &AudioManager::PlaySnowBoulder, "Audio/SnowBoulder", Gate::None},
    {"PlayBash", &AudioManager::PlayBash, "Audio/Bash", Gate::None},
};

class AudioManagerTest : public AudioWorld {};

// Each row is tried under all four music and effects combinations, 23 rows times 4, or 92 checks.
// The flags change while the same manager lives on, so it has to obey their current values and not
// those from its creation.
TEST_F(AudioManagerTest, EachSoundPlaysOnlyWhenItsOwnSettingAllows) {
    AudioManager* m = MakeManager();
    struct Settings {
        bool music, effects;
    } const settings[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const SoundCase& s : kSounds) {
        for (const Settings& st : settings) {
            SetFlags(st.music, st.effects, false, true);
            // Without this the record would still hold clips from earlier rounds, and the exact
            // comparison below would fail.
            backend().Clear();
            (m->*s.play)();
            // Gate::None wins before either flag is looked at. With music on and effects off,
            // PlayThemeMusic and PlayMeteor are expected to sound and PlayClick is not.
            bool expected = s.gate == Gate::None || (s.gate == Gate::Music ? st.music : st.effects);
            std::vector<std::string> want;
            // An empty list stands for silence. Comparing whole lists also catches a call that
            // starts a wrong clip or a second one.
            if (expected) want.push_back(s.clip);
            EXPECT_EQ(Started(), want) << s.op << " with music " << st.music << ", effects " << st.effects;
        }
    }
}

TEST_F(AudioManagerTest, ResultSoundsWaitAndReplaysStartFromTheBeginning) {
    AudioManager* m = MakeManager();
    m->PlayVictory();
    m->PlayLose();
    m->PlayClick();
    auto plays = backend().plays();
    ASSERT_EQ(plays.size(), 3u);
    // The delay is recorded with the play request, so it can be read without advancing time.
    EXPECT_FLOAT_EQ(plays[0].delay, 0.35f);
    EXPECT_FLOAT_EQ(plays[1].delay, 0.35f);
    EXPECT_FLOAT_EQ(plays[2].delay, 0.0f);

    // At 1/64 second a frame this is 32 frames. The click clip lasts one second, so it is still
    // sounding halfway through, and the 0.4 below leaves some slack.
    Run(0.5);
    EXPECT_GT(m->clickSource->time(), 0.4f);
    // Drops the three earlier plays, so the stop and the start counted below belong to the replay
    // alone.
    backend().Clear();
    m->PlayClick();
    EXPECT_FLOAT_EQ(m->clickSource->time(), 0.0f);
    // The old voice is ended, not left running under the new one.
    ASSERT_EQ(backend().stops().size(), 1u);
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/Click"});
}

TEST_F(AudioManagerTest, ThemeLoopsUntilStopped) {
    AudioManager* m = MakeManager();
    m->PlayThemeMusic();
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_TRUE(backend().plays()[0].loop);
    Run(3);  // three times the clip's length
    EXPECT_TRUE(m->themeSource->isPlaying());
    m->StopThemeMusic();
    EXPECT_FALSE(m->themeSource->isPlaying());
    // The backend is checked as well as the source, since a voice could go on there after the
    // source reports that it has stopped.
    EXPECT_TRUE(backend().activeVoices().empty());
}

TEST_F(AudioManagerTest, VibratesOnlyWithVibrationOn) {
    AudioManager* m = MakeManager();
    // The counter is static and may already be above zero, so the test measures the change from
    // here.
    int before = platform::Device::vibrationCount();
    m->PlayVibrate();
    EXPECT_EQ(platform::Device::vibrationCount(), before);
    SettingManager::vibrateStatus = true;
    m->PlayVibrate();
    m->PlayVibrate();
    // Exactly two more: the call made while vibration was off is not made up for later, and two
    // calls in a row are not merged into one.
    EXPECT_EQ(platform::Device::vibrationCount(), before + 2);
}

TEST_F(AudioManagerTest, EveryPlayerIsOnTheManagerWithItsClipAndSilentAtFirst) {
    AudioManager* m = MakeManager();
    // A frame passes before the check, so a player that started by itself on its first frame would
    // show up in the record.
    engine.Tick(kFrame);
    auto sources = m->gameObject()->GetComponents<AudioSource>();
    // One player for each row of kSounds. The hit pools add none here, because they create theirs
    // when hits are played.
    EXPECT_EQ(sources.size(), 23u);
    EXPECT_TRUE(backend().plays().empty());
    // The table order is the creation order.
    std::vector<std::string> clips;
    // A player without a clip becomes an empty string, so it shows as a mismatch instead of a null
    // dereference.
    for (AudioSource* src : sources) clips.push_back(src->clip ? src->clip->path : "");
    std::vector<std::string> want;
    for (const SoundCase& s : kSounds) want.push_back(s.clip);
    // The comparison depends on order, so a new sound needs the same position in kSounds as in the
    // manager's creation order.
    EXPECT_EQ(clips, want);
}

TEST_F(AudioManagerTest, UnitClipsAreLoadedFromTheirPaths) {
    AudioManager* m = MakeManager();
    // Member names and file names do not always agree: SuperTytantAttackSound comes from
    // Audio/SuperTyrantAttack and flameBulletSound from Audio/FlamethrowerShoot. The pairs pin
    // down which file belongs to which member.
    const std::pair<std::shared_ptr<platform::AudioClip>, const char*> clips[] = {
        {m->xenomorphRexWalkSound, "Audio/XenomorphRexWalk"},     {m->DretchRapterAttackSound, "Audio/DretchRapterAttack"},
        {m->BasiliskAttackSound, "Audio/BasiliskAttack"},         {m->TyrantQueenAttackSound, "Audio/TyrantQueenAttack"},
        {m->SuperTytantAttackSound, "Audio/SuperTyrantAttack"},   {m->venomAttackSound, "Audio/VenomAttack"},
        {m->predatorAttackSound, "Audio/PredatorAttack"},         {m->redWarlordAttackSound, "Audio/RedWarlordAttack"},
        {m->xenomorphRexAttackSound, "Audio/XenomorphRexAttack"}, {m->rifleBulletSound, "Audio/RifleShoot"},
        {m->flameBulletSound, "Audio/FlamethrowerShoot"},         {m->machineBulletSound, "Audio/MachineShoot"},
        {m->bazookaBulletSound, "Audio/BazookaShoot"},            {m->bullEyesBulletSound, "Audio/BullEyesShoot"},
        {m->tankBulletSound, "Audio/TankShoot"},                  {m->helicopterBulletSound, "Audio/HelicopterShoot"},
        {m->bladeWolfBulletSound, "Audio/BladeWolfShoot"},        {m->bullEyesReloadSound, "Audio/BullEyesReload"},
    };
    for (auto& [clip, path] : clips) {
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(clip->path, path);
    }
    EXPECT_EQ(m->armyManHitAudioClass->audioClip->path, "Audio/ArmyHit");
    EXPECT_EQ(m->alienHitAudioClass->audioClip->path, "Audio/AlienHit");
    EXPECT_TRUE(devicetest::DrainErrors().empty());
}

TEST_F(AudioManagerTest, TenOverlappingHitsGrowThePoolToTen) {
    AudioManager* m = MakeManager();
    auto& pool = *m->armyManHitAudioClass;
    EXPECT_FLOAT_EQ(pool.lifeTime, 0.5f);
    // Taken before the first hit, so it counts the players that exist without the pool, and the
    // pool's growth is measured against it.
    std::size_t tablePlayers = m->gameObject()->GetComponents<AudioSource>().size();

    for (int i = 0; i < 10; ++i) {
        pool.PlayAudio();
        // Frames pass after hits 3, 6 and 9, about 0.05 second in total. That is far below the
        // half-second clip, so the first hit is still sounding when the tenth starts.
        if (i % 3 == 2) engine.Tick(kFrame);  // ten hits spread over a few frames
    }
    EXPECT_EQ(Started(), std::vector<std::string>(10, "Audio/ArmyHit"));
    EXPECT_EQ(backend().activeVoices().size(), 10u);
    // This total covers busy and idle players, whereas audioPool holds the idle ones. With ten
    // voices sounding, that makes ten and zero.
    EXPECT_EQ(pool.totalSources(), 10u);
    EXPECT_EQ(m->gameObject()->GetComponents<AudioSource>().size(), tablePlayers + 10);
    EXPECT_TRUE(pool.audioPool.empty());

    // Longer than the 0.5 second lifeTime, so all ten players are back in audioPool afterwards.
    Run(0.6);
    EXPECT_EQ(pool.audioPool.size(), 10u);
    EXPECT_TRUE(backend().activeVoices().empty());

    // The next volley uses the idle players instead of making new ones.
    backend().Clear();
    // All ten hits fall in the same frame, so a player must leave the idle pool the moment it is
    // taken, or two hits would share it.
    for (int i = 0; i < 10; ++i) pool.PlayAudio();
    EXPECT_EQ(backend().plays().size(), 10u);
    EXPECT_EQ(pool.totalSources(), 10u);
    EXPECT_TRUE(pool.audioPool.empty());
    Run(0.6);
    EXPECT_EQ(pool.audioPool.size(), 10u);

    // The other pool is separate.
    EXPECT_EQ(m->alienHitAudioClass->totalSources(), 0u);

    // Takes one idle player away for good. The counts are read after a frame, which gives a
    // deferred removal time to finish.
    pool.RemoveSource();
    engine.Tick(kFrame);
    EXPECT_EQ(pool.audioPool.size(), 9u);
    EXPECT_EQ(m->gameObject()->GetComponents<AudioSource>().size(), tablePlayers + 9);
}

TEST_F(AudioManagerTest, HitsAreSilentWithEffectsOffEvenWhenSkillsPlay) {
    AudioManager* m = MakeManager();
    SetFlags(true, false, false, true);
    m->armyManHitAudioClass->PlayAudio();
    m->alienHitAudioClass->PlayAudio();
    m->PlayClick();
    m->PlayCoinMove();
    m->PlayMeteor();
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/Meteor"});
    // A muted hit does not even create a player, so turning effects off also stops the pool from
    // growing.
    EXPECT_EQ(m->armyManHitAudioClass->totalSources(), 0u);
    // Effects off does not cut a hit that is already playing.
    SetFlags(true, true, false, true);
    m->alienHitAudioClass->PlayAudio();
    SetFlags(true, false, false, true);
    engine.Tick(kFrame);
    // One voice is the meteor, which ignores the effects flag and lasts a second. The other is the
    // alien hit begun while effects were on.
    EXPECT_EQ(backend().activeVoices().size(), 2u);
}

TEST_F(AudioManagerTest, OneManagerSurvivesTheSceneChangeAndASecondDestroysItself) {
    AudioManager* first = MakeManager();
    engine.Tick(kFrame);
    ASSERT_EQ(Stackfront::Directory().audioManager.get(), first);
    // Living in the keep-alive scene is what carries the manager through ReplaceActiveScene
    // further down.
    EXPECT_EQ(first->gameObject()->scene(), &engine.keepAliveScene());

    platform::GameObject* second = engine.CreateGameObject("SecondAudio");
    second->AddComponent<AudioManager>();
    // Taken while the object still exists. The reference turns false once the object is gone,
    // which a raw pointer could not show.
    platform::Ref<platform::GameObject> secondRef(second);
    engine.Tick(kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Stackfront::Directory().audioManager.get(), first);

    engine.ReplaceActiveScene("PlayScene");
    engine.Tick(kFrame);
    ASSERT_EQ(Stackfront::Directory().audioManager.get(), first);
    backend().Clear();
    first->PlayClick();
    first->armyManHitAudioClass->PlayAudio();
    // Both a table player and a hit pool must still work after the scene change, not just the
    // directory entry.
    EXPECT_EQ(Started(), (std::vector<std::string>{"Audio/Click", "Audio/ArmyHit"}));

    platform::Ref<platform::GameObject> firstRef(first->gameObject());
    engine.Destroy(first->gameObject());
    engine.Tick(kFrame);
    EXPECT_FALSE(firstRef);
    // The entry is emptied with its manager, so users of the directory see null and not a dangling
    // pointer.
    EXPECT_EQ(Stackfront::Directory().audioManager.get(), nullptr);
}

class AudioManagerWithoutSoundsTest : public AudioWorld {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which reads the flag to decide whether to write the
        // clips.
        withClips_ = false;
        AudioWorld::SetUp();
    }
};

TEST_F(AudioManagerWithoutSoundsTest, MissingFilesAreReportedOnceAndNothingPlays) {
    AudioManager* m = MakeManager();
    // Takes the load errors out of the log, so the check at the end sees only what playing adds.
    auto errors = devicetest::DrainErrors();
    EXPECT_TRUE(devicetest::AnyContains(errors, "Audio/Theme"));
    EXPECT_TRUE(devicetest::AnyContains(errors, "Audio/ArmyHit"));
    // Music and effects are both on here, so the silence comes from the missing clips and not from
    // a muted setting.
    for (const SoundCase& s : kSounds) (m->*s.play)();
    m->armyManHitAudioClass->PlayAudio();
    engine.Tick(kFrame);
    EXPECT_TRUE(backend().plays().empty());
    // Playing a sound that is not there is no new fault: the load already said so.
    EXPECT_TRUE(devicetest::DrainErrors().empty());
}

}  // namespace
