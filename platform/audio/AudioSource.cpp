/*
 * A source plays one main voice and any number of one-shots, and works out for itself from real
 * time how far each has got. Starting a sound goes through Attach, which finds the module, then
 * records a Voice and starts it on the backend under a new id. Advance then moves each voice on,
 * ends those that are finished and lets Sync send changed settings. Each voice remembers when it
 * was last advanced, and that mark must also move while paused or the pause would count as playing
 * time.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"

namespace platform {
namespace {

// Float sums of frame times land a hair short of a clip's exact length.
constexpr double kEndSlack = 1e-6;

std::string Where(const Component& c) { return c.gameObject() ? "'" + c.gameObject()->name + "'" : "a detached object"; }

}  // namespace

double AudioSource::Now() const {
    Engine* e = engineState().engine;
    if (!e) e = Engine::CurrentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

float AudioSource::EffectiveVolume(const Voice& v) const {
    if (mute) return 0.0f;
    // Only the source's own volume is capped at 1. A one-shot with scale 3 on a source at 0.5 gets
    // 1.5.
    return std::clamp(volume, 0.0f, 1.0f) * v.volumeScale;
}

AudioModule* AudioSource::Attach(const char* what) {
    if (!isActiveAndEnabled() || !engineState().engine) {
        Log::Error(std::string("AudioSource.") + what + " on " + Where(*this) + ": the source is disabled or its object inactive");
        return nullptr;
    }
    // A source enabled before the engine had an audio module joins it here, on its first play
    // call.
    if (!module_) {
        module_ = engineState().engine->GetModule<AudioModule>();
        if (module_) module_->AddSource(this);
    }
    if (!module_ && !reportedNoModule_) {
        reportedNoModule_ = true;
        Log::Error(std::string("AudioSource.") + what + " on " + Where(*this) + ": the engine has no AudioModule; nothing plays");
    }
    return module_;
}

void AudioSource::Play() { StartMain(0); }

// Negative, infinite and NaN delays all become an immediate start.
void AudioSource::PlayDelayed(float seconds) { StartMain(seconds > 0 && std::isfinite(seconds) ? seconds : 0); }

void AudioSource::StartMain(double delay) {
    AudioModule* m = Attach(delay > 0 ? "PlayDelayed" : "Play");
    if (!m) return;
    if (!clip) {
        Log::Error("AudioSource.Play on " + Where(*this) + ": no clip is set");
        return;
    }
    // A source has a single main voice, so playing again replaces it; one-shots carry on.
    if (main_) m->backend().Stop(main_->id);
    // Starting a sound lifts a pause of the whole source, so paused one-shots are heard again too.
    ResumeVoices();
    Voice v;
    v.id = m->NewVoiceId();
    // The voice holds its own pointer to the clip, so setting another clip later does not change
    // the sound under way.
    v.clip = clip;
    v.delayLeft = delay;
    v.last = Now();
    // The sent values record what the backend was last told, and Sync compares against them.
    v.sentVolume = EffectiveVolume(v);
    v.sentPitch = pitch;
    v.sentLoop = loop;
    m->backend().Start(v.id, v.clip, v.sentVolume, v.sentPitch, v.sentLoop, static_cast<float>(delay));
    main_ = std::move(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    AudioModule* m = Attach("PlayOneShot");
    if (!m) return;
    if (!oneShot) {
        Log::Error("AudioSource.PlayOneShot on " + Where(*this) + ": no clip given");
        return;
    }
    ResumeVoices();
    Voice v;
    v.id = m->NewVoiceId();
    v.clip = std::move(oneShot);
    v.last = Now();
    // A negative scale gives silence, while NaN or infinity falls back to 1.
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    v.sentVolume = EffectiveVolume(v);
    v.sentPitch = pitch;
    m->backend().Start(v.id, v.clip, v.sentVolume, v.sentPitch, false, 0);
    oneShots_.push_back(std::move(v));
}

void AudioSource::StopAll() {
    if (module_) {
        if (main_) module_->backend().Stop(main_->id);
        for (auto& v : oneShots_) module_->backend().Stop(v.id);
    }
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::Pause() {
    // With nothing playing, the paused flag stays off, so pausing a silent source has no effect.
    if (paused_ || (!main_ && oneShots_.empty())) return;
    paused_ = true;
    if (!module_) return;
    if (main_) module_->backend().Pause(main_->id);
    for (auto& v : oneShots_) module_->backend().Pause(v.id);
}

void AudioSource::ResumeVoices() {
    if (!paused_) return;
    paused_ = false;
    double now = Now();
    if (main_) {
        // Restarting the clock here leaves out the time spent paused. A voice last advanced at 10
        // s and resumed at 15 s would otherwise jump 5 s ahead.
        main_->last = now;
        if (module_) module_->backend().Resume(main_->id);
    }
    for (auto& v : oneShots_) {
        v.last = now;
        if (module_) module_->backend().Resume(v.id);
    }
}

void AudioSource::UnPause() { ResumeVoices(); }

// True during a start delay as well, and also while the module as a whole is paused.
bool AudioSource::isPlaying() const { return !paused_ && (main_.has_value() || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

// Moves a voice on to the given time and returns false once it has ended. The start delay is used
// up first and only the rest counts as playing: with 0.5 s of delay left and 0.7 s passed, the
// clip advances by 0.2 s times the pitch.
bool AudioSource::AdvanceVoice(Voice& v, double now, bool looping) {
    double dt = std::max(0.0, now - v.last);
    v.last = now;
    if (v.delayLeft > 0) {
        double wait = std::min(v.delayLeft, dt);
        v.delayLeft -= wait;
        dt -= wait;
        if (v.delayLeft > 0) return true;
    }
    double length = v.clip ? v.clip->lengthSeconds() : 0.0;
    // A negative pitch counts as zero here, so the position stands still.
    v.position += dt * std::max(0.0f, pitch);
    if (v.position + kEndSlack < length) return true;
    if (looping && length > 0) {
        // The overshoot is carried into the next pass: position 2.2 in a 2 s clip becomes 0.2. An
        // empty clip never gets here, because looping it would divide by zero, and it ends at once
        // instead.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.position = length;
    return false;
}

// Sends a setting only when it differs from what was last sent, so game code can change the public
// fields freely and the backend hears of it on the next Advance.
void AudioSource::Sync(Voice& v, bool isMain) {
    if (!module_) return;
    AudioBackend& b = module_->backend();
    float vol = EffectiveVolume(v);
    if (vol != v.sentVolume) {
        v.sentVolume = vol;
        b.SetVolume(v.id, vol);
    }
    if (pitch != v.sentPitch) {
        v.sentPitch = pitch;
        b.SetPitch(v.id, pitch);
    }
    // One-shots are always started without looping, so the loop flag concerns the main voice
    // alone.
    if (isMain && loop != v.sentLoop) {
        v.sentLoop = loop;
        b.SetLoop(v.id, loop);
    }
}

void AudioSource::Advance(double now, bool frozen) {
    if (paused_ || frozen) {
        // Time still passes for the marks but not for positions or delays, so playback picks up
        // where it stopped.
        if (main_) main_->last = now;
        for (auto& v : oneShots_) v.last = now;
        return;
    }
    if (main_) {
        if (AdvanceVoice(*main_, now, loop)) {
            Sync(*main_, true);
        } else {
            if (module_) module_->backend().Stop(main_->id);
            main_.reset();
        }
    }
    for (std::size_t i = 0; i < oneShots_.size();) {
        if (AdvanceVoice(oneShots_[i], now, false)) {
            Sync(oneShots_[i], false);
            ++i;
        } else {
            if (module_) module_->backend().Stop(oneShots_[i].id);
            // The next one-shot slides into this index, so it is not incremented.
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Silences the voices on the given backend but keeps their records, so they go on advancing and
// end on time.
void AudioSource::StopVoicesOn(AudioBackend& backend) {
    if (main_) backend.Stop(main_->id);
    for (auto& v : oneShots_) backend.Stop(v.id);
}

void AudioSource::DetachFromModule() { module_ = nullptr; }

void AudioSource::OnEnable() {
    Engine* e = engineState().engine;
    module_ = e ? e->GetModule<AudioModule>() : nullptr;
    // Joining comes before Play, so that Attach finds the module already set.
    if (module_) module_->AddSource(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::Unregister() {
    // Voices are stopped while the module pointer is still set, since StopAll needs it to reach
    // the backend. A second call finds nothing left to do.
    StopAll();
    if (module_) module_->RemoveSource(this);
    module_ = nullptr;
}

void AudioSource::OnDisable() { Unregister(); }
void AudioSource::OnDestroy() { Unregister(); }

STACKFRONT_REGISTER_COMPONENT(AudioSource, Component) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("mute", &AudioSource::mute);
}

}  // namespace platform
