/*
 * Builds the world in which the audio tests run: generated WAV files in a temporary folder, an
 * engine whose audio backend records what it is told to play, and settings in a known state. A
 * test creates the manager with MakeManager, moves time on with Run and reads the result through
 * Started or backend. The resource root, the preference store and the setting flags are static and
 * outlive a test, so SetUp sets them all and TearDown resets them for whichever test comes next.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/SettingManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceServices.h"
#include "platform/audio/WavTestSupport.h"
#include "platform/device/DeviceTestSupport.h"

namespace audiotest {

// Every sound file the audio manager asks for, as the sound designer delivers them.
inline const std::vector<std::string>& AllClipPaths() {
    // Built on the first call and shared afterwards. Paths carry no extension; SetUp adds .wav. A
    // clip newly loaded by the manager belongs here too, or tests that expect an empty error log
    // will fail.
    static const std::vector<std::string> paths{
        "Audio/Theme", "Audio/Victory", "Audio/Lose", "Audio/Click", "Audio/Confirm", "Audio/BuyButton",
        "Audio/CoinMove", "Audio/Unlock", "Audio/ClaimButton", "Audio/Reward", "Audio/CoinReward",
        "Audio/UpgradeButton", "Audio/FlyCoin", "Audio/HoldUnit", "Audio/DropUnit", "Audio/FireStrike",
        "Audio/StoneSkin", "Audio/Windrun", "Audio/LifeSteal", "Audio/Meteor", "Audio/DragonArmor",
        "Audio/SnowBoulder", "Audio/Bash", "Audio/ArmyHit", "Audio/AlienHit", "Audio/XenomorphRexWalk",
        "Audio/DretchRapterAttack", "Audio/BasiliskAttack", "Audio/TyrantQueenAttack", "Audio/SuperTyrantAttack",
        "Audio/VenomAttack", "Audio/PredatorAttack", "Audio/RedWarlordAttack", "Audio/XenomorphRexAttack",
        "Audio/RifleShoot", "Audio/FlamethrowerShoot", "Audio/MachineShoot", "Audio/BazookaShoot",
        "Audio/BullEyesShoot", "Audio/TankShoot", "Audio/HelicopterShoot", "Audio/BladeWolfShoot",
        "Audio/BullEyesReload",
    };
    return paths;
}

// How many of the lines contain every one of the parts.
inline std::size_t LinesWith(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    std::size_t n = 0;
    for (const std::string& l : lines) {
        // Starts true, so an empty parts list matches every line. A line counts once however often
        // a part occurs in it.
        bool all = true;
        for (const std::string& p : parts) all = all && l.find(p) != std::string::npos;
        n += all;
    }
    return n;
}

// An engine with the audio module (recording backend), an in-memory preference store, a fresh
// device and a resource folder of the test's own holding every clip: hits last half a second,
// everything else one second. Settings start with music and effects on, vibration off.
class AudioWorld : public devicetest::QuietLogTest {
protected:
    static constexpr float kFrame = 1.0f / 64;  // exact in binary, so frame sums stay exact
    static constexpr int kRate = 8000;

    void SetUp() override {
        QuietLogTest::SetUp();
        // Must be read before SetRoot replaces it, because TearDown restores this value.
        oldRoot_ = platform::Resources::Root();
        if (withClips_)
            for (const std::string& p : AllClipPaths()) {
                bool hit = p == "Audio/ArmyHit" || p == "Audio/AlienHit";
                // The last argument is the length in samples: 4000 at 8000 a second gives the half
                // second of a hit, 8000 a full second.
                WriteFile(p + ".wav", WavBuilder::Simple(16, 1, kRate, hit ? kRate / 2 : kRate));
            }
        platform::Resources::SetRoot(res_.path());
        // Clips cached under the previous root would otherwise be served in place of this folder's
        // files.
        platform::Resources::ClearCache();
        platform::AudioClip::RegisterLoader();
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::Device::Use(std::make_unique<platform::DeviceServices>());
        audio = engine.AddModule(std::make_unique<platform::AudioModule>());
        backend().SetRecording(true);
        Stackfront::SaveManager::onSettingsReset = nullptr;
        SetFlags(true, true, false, true);
    }
    void TearDown() override {
        platform::Resources::SetRoot(oldRoot_);
        platform::Resources::ClearCache();
        Stackfront::SaveManager::onSettingsReset = nullptr;
        Stackfront::SettingManager::onPanelClosed = nullptr;
        SetFlags(false, false, false, false);
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        QuietLogTest::TearDown();
    }

    // The names differ from the fields: soundStatus holds the music flag and volumeStatus the
    // effects flag.
    static void SetFlags(bool music, bool effects, bool vibrate, bool graphic) {
        Stackfront::SettingManager::soundStatus = music;
        Stackfront::SettingManager::volumeStatus = effects;
        Stackfront::SettingManager::vibrateStatus = vibrate;
        Stackfront::SettingManager::graphicStatus = graphic;
    }

    void WriteFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::path p = std::filesystem::path(res_.path()) / relative;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps the WAV bytes unaltered. The temporary stream closes at the end of the
        // statement, so the file is complete before anything loads it.
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // Clips load while the component is added, so files and resource root must be ready by then.
    // The engine's object owns the result.
    Stackfront::AudioManager* MakeManager(const std::string& name = "AudioManager") {
        return engine.CreateGameObject(name)->AddComponent<Stackfront::AudioManager>();
    }

    // The cast is unchecked: it needs SetUp to have run and the module to be using the null
    // backend.
    platform::NullAudioBackend& backend() { return static_cast<platform::NullAudioBackend&>(audio->backend()); }
    // Clips started since the record was last cleared, in order.
    std::vector<std::string> Started() {
        std::vector<std::string> out;
        for (auto& e : backend().plays()) out.push_back(e.clip);
        return out;
    }
    void Run(double seconds) {
        // Time moves in whole frames, so Run(0.6) takes 39 frames, about 0.609 second. The small
        // tolerance below keeps rounding from adding another frame.
        double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime + 1e-9 < end) engine.Tick(kFrame);
    }

    bool withClips_ = true;  // set false before SetUp for a folder without sounds
    // Declared before engine and therefore destroyed after it, so the folder outlasts whatever the
    // engine still holds.
    devicetest::TempFolder res_;
    std::string oldRoot_;
    platform::Engine engine;
    platform::AudioModule* audio = nullptr;
};

}  // namespace audiotest
