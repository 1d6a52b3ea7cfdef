/*
 * Connects the engine's frame to a sound backend and tracks the enabled sources and listeners.
 * Each frame BeginFrame hands the backend the unscaled time, and AfterTweens later advances the
 * sources that are sounding. Master volume and pause are kept here so that SetBackend can pass
 * them to a replacement. The constructors and SetBackend ensure there is a backend, so other
 * methods use it unchecked.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"

namespace platform {

AudioModule::AudioModule() : AudioModule(std::make_unique<NullAudioBackend>()) {}

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioModule::~AudioModule() {
    // The engine tears scenes down before its modules, so this is only for odd owners.
    for (AudioSource* s : sources_) s->DetachFromModule();
    for (AudioListener* l : listeners_) l->DetachFromModule();
}

void AudioModule::BeginFrame(Engine& engine) { backend_->Update(engine.time().unscaledTime); }

void AudioModule::AfterTweens(Engine& engine) {
    double now = engine.time().unscaledTime;
    // Only sources with a voice have anything to advance, and advancing calls no game code. Should
    // a source still leave during the walk, its slot is emptied and the list closed up after it.
    ++walking_;
    // The count is taken once, so sources added during the walk wait for the next one. Indexing
    // stays valid if the list reallocates.
    for (std::size_t i = 0, n = sources_.size(); i < n; ++i)
        if (AudioSource* s = sources_[i]; s && s->sounding()) s->Advance(now, paused_);
    --walking_;
    // Only the outermost walk may close gaps, as an inner one would shift entries under it.
    if (walking_ == 0 && gaps_) {
        sources_.erase(std::remove(sources_.begin(), sources_.end(), nullptr), sources_.end());
        gaps_ = false;
    }
}

void AudioModule::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        Log::Error("AudioModule.SetBackend: no backend given; keeping " + std::string(backend_->Name()));
        return;
    }
    // Voices must end while the old backend still exists; the assignment below destroys it.
    for (AudioSource* s : sources_) s->StopVoicesOn(*backend_);
    backend_ = std::move(backend);
    if (Engine* e = Engine::CurrentOrNull()) backend_->Update(e->time().unscaledTime);
    backend_->SetMasterVolume(masterVolume_);
    if (paused_) backend_->SetAllPaused(true);
}

void AudioModule::SetMasterVolume(float volume) {
    // Out-of-range values are clamped, so 1.5 becomes 1.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioModule::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->SetAllPaused(paused);
}

void AudioModule::AddSource(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioModule::RemoveSource(AudioSource* source) {
    // Erasing now would shift later entries down, making the walk skip one and run past the end.
    if (walking_ > 0) {
        std::replace(sources_.begin(), sources_.end(), source, static_cast<AudioSource*>(nullptr));
        gaps_ = true;
        return;
    }
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioModule::AddListener(AudioListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    if (!listeners_.empty()) {
        Log::Error("more than one audio listener is enabled ('" + listeners_.back()->name() + "' and '" + listener->name() +
                   "'); sound is heard from '" + listener->name() + "'");
    }
    // The newest listener sits at the back, where the message above finds the previous one.
    listeners_.push_back(listener);
}

void AudioModule::RemoveListener(AudioListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace platform
