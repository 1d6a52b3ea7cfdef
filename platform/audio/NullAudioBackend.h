#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// A backend without a sound device. It always knows which voices are playing; a record of every
// call (what was played, when and how loud) is kept only once a test asks for it with
// SetRecording(true): the scenario runner and the desktop game without a sound device run for
// hours on this backend and must not grow.
class NullAudioBackend : public AudioBackend {
public:
    enum class Call { Start, Stop, Pause, Resume, Volume, Pitch, Loop, MasterVolume, AllPaused };

    struct Entry {
        Call call = Call::Start;
        VoiceId id = 0;
        std::string clip;   // resource path of the clip (Start only)
        double time = 0;    // unscaled engine seconds when the call was made
        float volume = 0;   // Start, Volume, MasterVolume
        float pitch = 1;    // Start, Pitch
        bool loop = false;  // Start, Loop
        float delay = 0;    // Start
        bool paused = false;  // AllPaused
    };

    const char* Name() const override { return "null"; }
    void Update(double unscaledTime) override { now_ = unscaledTime; }
    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, float startDelay) override;
    void Stop(VoiceId id) override;
    void Pause(VoiceId id) override;
    void Resume(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;

    // Off by default. Switching it off drops the record kept so far.
    void SetRecording(bool on);
    bool recording() const { return recording_; }
    const std::vector<Entry>& record() const { return record_; }
    std::vector<Entry> Calls(Call kind) const;
    std::vector<Entry> plays() const { return Calls(Call::Start); }
    std::vector<Entry> stops() const { return Calls(Call::Stop); }
    // Voices started and not yet stopped.
    const std::set<VoiceId>& activeVoices() const { return active_; }
    void Clear() { record_.clear(); }

private:
    void Add(Entry e);
    bool recording_ = false;
    std::vector<Entry> record_;
    std::set<VoiceId> active_;
    double now_ = 0;
};

}  // namespace platform
