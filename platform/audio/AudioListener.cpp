/*
 * A listener joins its own engine's audio module when enabled and leaves it when disabled or
 * destroyed. The static volume and pause calls have no component to start from, so they go to the
 * current engine's module instead. Without a module, setters do nothing and getters answer full
 * volume and not paused.
 */
#include "platform/audio/AudioListener.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/audio/AudioModule.h"

namespace platform {
namespace {

AudioModule* CurrentModule() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<AudioModule>() : nullptr;
}

}  // namespace

void AudioListener::OnEnable() {
    Engine* e = engineState().engine;
    registered_ = e ? e->GetModule<AudioModule>() : nullptr;
    if (registered_) registered_->AddListener(this);
}

void AudioListener::Unregister() {
    if (registered_) registered_->RemoveListener(this);
    // Clearing the pointer makes a second call harmless, as when OnDestroy follows OnDisable.
    registered_ = nullptr;
}

void AudioListener::OnDisable() { Unregister(); }
void AudioListener::OnDestroy() { Unregister(); }

float AudioListener::volume() {
    AudioModule* m = CurrentModule();
    return m ? m->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioModule* m = CurrentModule()) m->SetMasterVolume(volume);
}

bool AudioListener::pause() {
    AudioModule* m = CurrentModule();
    return m && m->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioModule* m = CurrentModule()) m->SetPaused(paused);
}

STACKFRONT_REGISTER_COMPONENT(AudioListener, Component) {}

}  // namespace platform
