#pragma once
#include <memory>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioSource;
class AudioListener;

// The audio subsystem: keeps the live sources and listeners (they add themselves when enabled),
// advances playback once a frame on real time and passes every start, stop and change to the
// backend. Without SetBackend it uses a NullAudioBackend (silent; it records the calls only when
// asked to).
class AudioModule : public EngineModule {
public:
    AudioModule();
    explicit AudioModule(std::unique_ptr<AudioBackend> backend);
    ~AudioModule() override;

    const char* ModuleName() const override { return "Audio"; }
    void BeginFrame(Engine& engine) override;
    void AfterTweens(Engine& engine) override;

    // Sounds playing on the old backend are stopped there; their state carries on (they end on
    // time) but the new backend only hears sounds started after the change.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    AudioBackend::VoiceId NewVoiceId() { return nextVoice_++; }

    // Live instances (called by the components).
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    const std::vector<AudioSource*>& sources() const { return sources_; }  // holds nulls only while advancing
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    float masterVolume_ = 1;
    bool paused_ = false;
    AudioBackend::VoiceId nextVoice_ = 1;
    int walking_ = 0;    // AfterTweens is advancing the sources
    bool gaps_ = false;  // a source left during that walk
};

}  // namespace platform
