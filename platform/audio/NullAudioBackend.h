#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// A backend without a sound device: it records every call so tests and the scenario runner can
// check what the game played, when and how loud.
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

    const std::vector<Entry>& record() const { return record_; }
    std::vector<Entry> Calls(Call kind) const;
    std::vector<Entry> plays() const { return Calls(Call::Start); }
    std::vector<Entry> stops() const { return Calls(Call::Stop); }
    // Voices started and not yet stopped.
    const std::set<VoiceId>& activeVoices() const { return active_; }
    void Clear() { record_.clear(); }

private:
    void Add(Entry e);
    std::vector<Entry> record_;
    std::set<VoiceId> active_;
    double now_ = 0;
};

}  // namespace platform
