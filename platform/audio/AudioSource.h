#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioClip;
class AudioModule;

// Plays sounds from a game object: one main clip (Play, PlayDelayed) and any number of
// overlapping one-shots. Playback runs on real (unscaled) time, so slow motion and the pause
// screen's time scale of 0 do not stretch sounds. The AudioModule advances it once a frame.
//
// isPlaying is true from Play until the clip's length has gone by (never, when looping), also
// during the wait of PlayDelayed and while one-shots play; it is false while paused.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; 0 or less holds the sound where it is
    bool loop = false;
    bool playOnAwake = false;  // play `clip` whenever the source is enabled
    bool mute = false;

    // Starts `clip` from its beginning (restarting it when it already plays). Resumes paused
    // one-shots.
    void Play();
    void PlayDelayed(float seconds);
    // Plays another clip over whatever plays, at volume * volumeScale; it does not loop.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the main clip, seconds (0 while a delayed start waits).
    float time() const;
    std::size_t oneShotCount() const { return oneShots_.size(); }
    // A voice is waiting, playing or paused: the module has something to advance.
    bool sounding() const { return main_.has_value() || !oneShots_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the AudioModule.
    void Advance(double now, bool frozen);
    void DetachFromModule();
    void StopVoicesOn(AudioBackend& backend);

private:
    struct Voice {
        AudioBackend::VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;     // seconds into the clip
        double delayLeft = 0;    // real seconds before it starts
        double last = 0;         // unscaled time it was last advanced to
        float volumeScale = 1;
        float sentVolume = -1;   // what the backend was last told
        float sentPitch = 1;
        bool sentLoop = false;
    };

    AudioModule* Attach(const char* what);
    void StartMain(double delay);
    void ResumeVoices();
    double Now() const;
    float EffectiveVolume(const Voice& v) const;
    bool AdvanceVoice(Voice& v, double now, bool looping);  // false when it has ended
    void Sync(Voice& v, bool isMain);
    void StopAll();
    void Unregister();

    AudioModule* module_ = nullptr;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    bool reportedNoModule_ = false;
};

}  // namespace platform
