#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform::sdl {

// Sound through OpenAL (OpenAL Soft on the desktop): one source per voice, one buffer per clip
// shared by every voice that plays it. Delayed starts wait for the frame whose real time reaches
// them. Pausing everything (app in background, an advert) pauses the playing sources and resumes
// exactly those. With ALSOFT_DRIVERS=null it runs without a sound card, as tests do.
class OpenAlAudioBackend : public AudioBackend {
public:
    // nullptr and the reason when no device can be opened.
    static std::unique_ptr<OpenAlAudioBackend> Create(std::string* error = nullptr);
    ~OpenAlAudioBackend() override;

    const char* Name() const override { return "openal"; }
    void Update(double unscaledTime) override;
    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, float startDelay) override;
    void Stop(VoiceId id) override;
    void Pause(VoiceId id) override;
    void Resume(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;

    std::size_t voiceCount() const { return voices_.size(); }

private:
    OpenAlAudioBackend() = default;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Play(VoiceId id);

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        double startAt = 0;   // real time the sound begins
        bool started = false;
        bool paused = false;  // by the game, for this voice
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    void* device_ = nullptr;
    void* context_ = nullptr;
    double now_ = 0;
    bool allPaused_ = false;
    bool reportedNoSource_ = false;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
};

}  // namespace platform::sdl
