/*
 * Plays silent clips through an engine that is ticked by hand, and compares what a source says
 * about itself with the calls a null backend wrote down. Tests set the source's public fields,
 * call Play, Pause or Stop, advance the clock with RunTo and then read the record. RunTo takes a
 * point in time counted from the engine's start, not a duration. The fixture must switch recording
 * on first, since a backend keeps no record otherwise. The last two tests build their own backend
 * or engine instead of using the fixture.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/DeviceTestSupport.h"

namespace {

using namespace devicetest;
using platform::AudioClip;
using platform::AudioListener;
using platform::AudioModule;
using platform::AudioSource;
using platform::GameObject;
using platform::NullAudioBackend;
using Call = NullAudioBackend::Call;

// An engine with audio, a source on an object and a half-second clip. Frames are 50 ms.
class AudioSourceTest : public QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        audio = engine.AddModule(std::make_unique<AudioModule>());
        // The tests read the record of the null backend, so another kind of backend ends the
        // set-up here, and the test body does not run.
        backend = dynamic_cast<NullAudioBackend*>(&audio->backend());
        ASSERT_TRUE(backend);
        backend->SetRecording(true);
        object = engine.CreateGameObject("Speaker");
        source = object->AddComponent<AudioSource>();
        // The end times below follow from this length: a start at 0.2 s ends at 0.7 s.
        source->clip = AudioClip::Silent("Sounds/half", 0.5);
    }
    // Runs frames until `seconds` of real time have gone by since the test began.
    void RunTo(double seconds) {
        while (engine.time().unscaledTime + 1e-9 < seconds) engine.Tick(kFrame);
    }
    static constexpr float kFrame = 0.05f;

    // Owns the module and the object that the raw pointers below refer to, so nothing here deletes
    // them.
    platform::Engine engine;
    AudioModule* audio = nullptr;
    NullAudioBackend* backend = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

// The clip starts at 0.2 s and ends at 0.7 s. The checks at 0.65 and 0.75 stand one frame either
// side of the end, so rounding in the summed frame times cannot tip them.
TEST_F(AudioSourceTest, PlayedClipPlaysForItsLengthOnRealTime) {
    RunTo(0.2);
    engine.time().timeScale = 0;  // the pause screen: game time stands, sound goes on
    source->volume = 0.75f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());  // at once, before any frame

    RunTo(0.65);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45, 1e-5);
    RunTo(0.75);
    EXPECT_FALSE(source->isPlaying());

    auto plays = backend->plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Sounds/half");
    // Play came between two ticks, so the call carries the time the last tick had reached.
    EXPECT_NEAR(plays[0].time, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.75f);
    EXPECT_FLOAT_EQ(plays[0].delay, 0.0f);
    auto stops = backend->stops();
    // A clip that runs out by itself also leads to a Stop call on the backend, with the id of its
    // own voice.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, plays[0].id);
    EXPECT_NEAR(stops[0].time, 0.7, 1e-6);
    EXPECT_TRUE(backend->activeVoices().empty());
}

TEST_F(AudioSourceTest, DelayedClipReportsPlayingDuringTheWait) {
    source->PlayDelayed(0.3f);
    EXPECT_TRUE(source->isPlaying());
    RunTo(0.25);
    EXPECT_TRUE(source->isPlaying());
    // During the wait the position stays at zero instead of counting up from a negative value.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    RunTo(0.5);
    EXPECT_NEAR(source->time(), 0.2, 1e-5);
    RunTo(0.75);
    EXPECT_TRUE(source->isPlaying());
    RunTo(0.85);
    EXPECT_FALSE(source->isPlaying());

    auto plays = backend->plays();
    ASSERT_EQ(plays.size(), 1u);
    // The backend is called once, at PlayDelayed, and is given the delay; there is no second call
    // when the wait is over.
    EXPECT_FLOAT_EQ(plays[0].delay, 0.3f);
    EXPECT_EQ(backend->stops().size(), 1u);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    RunTo(1.7);
    EXPECT_TRUE(source->isPlaying());
    // 1.7 - 3 * 0.5 = 0.2. Going round again sends no Stop, as the next check shows.
    EXPECT_NEAR(source->time(), 0.2, 1e-4);  // wrapped three times
    EXPECT_TRUE(backend->stops().empty());
    EXPECT_TRUE(backend->plays()[0].loop);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->stops().size(), 1u);
}

// Pausing at 0.2 s leaves 0.3 s of the clip. Resumed at 1.2 s, it ends at 1.5 s, between the
// checks at 1.45 and 1.55.
TEST_F(AudioSourceTest, PauseHoldsThePositionAndPushesTheEndBack) {
    source->Play();
    RunTo(0.2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    RunTo(1.2);
    EXPECT_NEAR(source->time(), 0.2, 1e-5);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    RunTo(1.45);
    EXPECT_TRUE(source->isPlaying());
    RunTo(1.55);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->Calls(Call::Pause).size(), 1u);
    EXPECT_EQ(backend->Calls(Call::Resume).size(), 1u);
}

// The first shot lasts from 0 to 0.2 s and the second from 0.1 to 0.3 s, so at 0.25 s one is left
// and at 0.35 s none.
TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    auto shot = AudioClip::Silent("Sounds/shot", 0.2);
    source->volume = 0.5f;
    source->PlayOneShot(shot, 0.5f);
    RunTo(0.1);
    source->PlayOneShot(shot);
    EXPECT_EQ(source->oneShotCount(), 2u);
    EXPECT_TRUE(source->isPlaying());
    RunTo(0.25);
    EXPECT_EQ(source->oneShotCount(), 1u);  // the first one has ended, the second goes on
    EXPECT_TRUE(source->isPlaying());
    RunTo(0.35);
    EXPECT_FALSE(source->isPlaying());

    auto plays = backend->plays();
    ASSERT_EQ(plays.size(), 2u);
    // A shot's volume is the source's times its own scale: 0.5 * 0.5 = 0.25. Without a scale it is
    // the source's 0.5.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_NE(plays[0].id, plays[1].id);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);  // one-shots are not the main clip

    // Stop ends one-shots along with the main clip.
    source->Play();
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->activeVoices().empty());
}

// The second Play at 0.3 s stops the first voice and starts a new one from the beginning, which
// ends at 0.8 s.
TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    source->Play();
    RunTo(0.3);
    source->Play();
    RunTo(0.75);
    EXPECT_TRUE(source->isPlaying());
    RunTo(0.85);
    EXPECT_FALSE(source->isPlaying());
    auto plays = backend->plays();
    ASSERT_EQ(plays.size(), 2u);
    auto stops = backend->stops();
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].id, plays[0].id);
    EXPECT_NEAR(stops[0].time, 0.3, 1e-6);
}

// At double pitch the half second is over in 0.5 / 2 = 0.25 s, between the two checks.
TEST_F(AudioSourceTest, PitchChangesTheSpeed) {
    source->pitch = 2;
    source->Play();
    RunTo(0.2);
    EXPECT_TRUE(source->isPlaying());
    RunTo(0.3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(backend->plays()[0].pitch, 2.0f);
}

// Field changes are sent on by the next tick, and only when a value differs: four ticks give three
// volume calls, as the first tick has nothing new. Mute reaches the backend as volume zero, and
// unmuting brings back 0.4.
TEST_F(AudioSourceTest, VolumeMuteAndLoopChangesReachTheBackend) {
    source->loop = true;
    source->Play();
    engine.Tick(kFrame);
    source->volume = 0.4f;
    engine.Tick(kFrame);
    source->mute = true;
    engine.Tick(kFrame);
    source->mute = false;
    source->loop = false;
    engine.Tick(kFrame);
    auto volumes = backend->Calls(Call::Volume);
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_FLOAT_EQ(volumes[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(volumes[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(volumes[2].volume, 0.4f);
    auto loops = backend->Calls(Call::Loop);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_FALSE(loops[0].loop);
}

TEST_F(AudioSourceTest, DisablingStopsAndDisabledSourcesRefuseToPlay) {
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->stops().size(), 1u);
    EXPECT_TRUE(audio->sources().empty());

    // A refused Play logs the object's name and never gets to the backend, so the count of plays
    // stays at one.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AnyContains(DrainErrors(), "'Speaker'"));
    EXPECT_EQ(backend->plays().size(), 1u);

    // A source without a clip says so.
    object->SetActive(true);
    // The object is active again by now, so the lack of a clip is the one reason left to refuse.
    source->clip.reset();
    source->Play();
    EXPECT_TRUE(AnyContains(DrainErrors(), "no clip"));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    GameObject* later = engine.CreateGameObject("Music");
    // Switched off before the component is added. On an active object the source would wake inside
    // AddComponent, before playOnAwake could be set.
    later->SetActive(false);
    auto* music = later->AddComponent<AudioSource>();
    music->clip = AudioClip::Silent("Sounds/theme", 2.0);
    music->playOnAwake = true;
    music->loop = true;
    EXPECT_FALSE(music->isPlaying());
    later->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_EQ(backend->plays()[0].clip, "Sounds/theme");

    // The default is not to.
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->isPlaying());
}

// Play runs for 0.1 s, then stands until 1.0 s. The 0.4 s left puts the end at 1.4 s.
TEST_F(AudioSourceTest, ListenerPauseFreezesAllSound) {
    source->Play();
    RunTo(0.1);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    RunTo(1.0);
    EXPECT_NEAR(source->time(), 0.1, 1e-5);
    AudioListener::SetPause(false);
    RunTo(1.35);
    EXPECT_TRUE(source->isPlaying());
    RunTo(1.45);
    EXPECT_FALSE(source->isPlaying());

    AudioListener::SetVolume(2.0f);
    // Volumes above 1 are cut to 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.3f);
    auto master = backend->Calls(Call::MasterVolume);
    ASSERT_FALSE(master.empty());
    EXPECT_FLOAT_EQ(master.back().volume, 0.3f);
    // One call for the pause and one for its release.
    ASSERT_EQ(backend->Calls(Call::AllPaused).size(), 2u);
}

TEST_F(AudioSourceTest, ClonesKeepTheSettings) {
    source->volume = 0.3f;
    source->pitch = 1.5f;
    source->loop = true;
    source->mute = true;
    source->playOnAwake = true;
    GameObject* copy = engine.Instantiate(*object);
    auto* s = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip, source->clip);
    EXPECT_FLOAT_EQ(s->volume, 0.3f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->playOnAwake);
    // The original was already awake when the flag was set and stays silent; the copy wakes inside
    // Instantiate with the flag in place.
    EXPECT_TRUE(s->isPlaying());  // it woke up with playOnAwake
}

TEST_F(AudioSourceTest, SecondListenerIsReported) {
    object->AddComponent<AudioListener>();
    // Reading the errors also empties the log, so the next check sees just what the second
    // listener caused.
    EXPECT_TRUE(DrainErrors().empty());
    engine.CreateGameObject("Camera2")->AddComponent<AudioListener>();
    EXPECT_TRUE(AnyContains(DrainErrors(), "more than one audio listener"));
}

// The runner and the desktop game without a sound device play on an unrecorded null backend for
// hours: it must keep nothing per call, yet still know which voices play.
TEST(NullAudioBackendTest, KeepsNoRecordUnlessAskedAndDropsItWhenToldToStop) {
    NullAudioBackend b;
    auto clip = AudioClip::Silent("Sounds/shot", 0.1);
    for (platform::AudioBackend::VoiceId id = 1; id <= 10000; ++id) {
        b.Start(id, clip, 1, 1, false, 0);
        b.SetVolume(id, 0.5f);
        b.Stop(id);
    }
    // This looping voice is never stopped in the loop above, so it alone must remain active.
    b.Start(20000, clip, 1, 1, true, 0);
    EXPECT_FALSE(b.recording());
    EXPECT_TRUE(b.record().empty());
    EXPECT_EQ(b.activeVoices(), (std::set<platform::AudioBackend::VoiceId>{20000}));

    // Recording covers calls from here on: the Start of voice 20000 is not in the record, but its
    // Stop is, stamped with the 2.5 that Update set.
    b.SetRecording(true);
    b.Update(2.5);
    b.Stop(20000);
    ASSERT_EQ(b.record().size(), 1u);
    EXPECT_EQ(b.record()[0].call, Call::Stop);
    EXPECT_DOUBLE_EQ(b.record()[0].time, 2.5);
    EXPECT_TRUE(b.activeVoices().empty());
    b.SetRecording(false);
    EXPECT_TRUE(b.record().empty());
    b.Stop(1);
    EXPECT_TRUE(b.record().empty());
}

TEST(AudioWithoutModuleTest, PlayingWithoutTheModuleIsReportedOnce) {
    platform::Log::SetEcho(false);
    // Drops lines left by earlier tests, so that the count below covers the two Play calls alone.
    platform::Log::Drain();
    platform::Engine engine;
    auto* s = engine.CreateGameObject("Lonely")->AddComponent<AudioSource>();
    s->clip = AudioClip::Silent("x", 0.1);
    s->Play();
    s->Play();
    auto errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no AudioModule"), std::string::npos);
    EXPECT_FALSE(s->isPlaying());
    platform::Log::SetEcho(true);
}

}  // namespace
