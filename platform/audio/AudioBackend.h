#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

// What the audio module asks of the sound device. The module keeps the game-side state (what is
// playing, where, for how long); a backend only makes the sound. A voice id names one sound: a
// source's main clip or one of its one-shots; ids are never reused.
class AudioBackend {
public:
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Once per frame, before any game code runs: real (unscaled) seconds since the engine started.
    virtual void Update(double unscaledTime) { (void)unscaledTime; }

    // Starts `clip` after `startDelay` real seconds. The clip stays alive while the backend holds it.
    virtual void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, float startDelay) = 0;
    // Ends a voice: stopped by the game, or its clip has played to the end.
    virtual void Stop(VoiceId id) = 0;
    virtual void Pause(VoiceId id) = 0;
    virtual void Resume(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetPitch(VoiceId id, float pitch) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;

    // The listener: a volume over every voice, and a pause of all sound (app in background, an
    // advert on screen).
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetAllPaused(bool paused) = 0;
};

}  // namespace platform
