/*
 * Plays one clip through reusable audio sources. PlayAudio takes an idle source or makes one,
 * starts it and launches a wait that puts it back on the stack. A source is therefore either in
 * audioPool or held by a pending wait, while made_ lists both kinds.
 */
#include "foundation/MultiTimeAudioSourceClass.h"

#include <algorithm>

#include "foundation/SettingManager.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace Stackfront {

using platform::AudioSource;
using platform::Ref;

// lifeTime reads the member audioClip because the parameter has already been moved from; this
// relies on audioClip being declared before lifeTime.
MultiTimeAudioSourceClass::MultiTimeAudioSourceClass(std::shared_ptr<platform::AudioClip> clip, platform::Component* owner)
    : audioClip(std::move(clip)), lifeTime(audioClip ? audioClip->length() : 0.0f), owner_(owner) {}

Ref<AudioSource> MultiTimeAudioSourceClass::TakeIdle() {
    while (!audioPool.empty()) {
        Ref<AudioSource> s = audioPool.back();
        audioPool.pop_back();
        if (s) return s;  // players destroyed from outside are dropped
    }
    return {};
}

void MultiTimeAudioSourceClass::PlayAudio() {
    if (!SettingManager::volumeStatus) return;
    // A missing clip was reported when it failed to load; playing nothing needs no more lines.
    if (!audioClip) return;
    platform::Component* owner = owner_.get();
    if (!owner || !owner->gameObject() || !owner->isActiveAndEnabled()) {
        platform::Log::Error("MultiTimeAudioSourceClass: the pool of " + audioClip->path + " has no active owner; nothing plays");
        return;
    }
    Ref<AudioSource> source = TakeIdle();
    if (!source) {
        AudioSource* made = owner->gameObject()->AddComponent<AudioSource>();
        made->clip = audioClip;
        source = made;
        // A new player is not pushed to audioPool here; its first return does that. With a 0.5
        // second clip, plays at 0 and 0.2 seconds make two players, and one at 0.6 reuses the
        // first.
        made_.push_back(source);
    }
    source->Play();
    owner->StartSequence(ReturnToPool(alive_, this, source, lifeTime));
}

platform::Sequence MultiTimeAudioSourceClass::ReturnToPool(std::weak_ptr<int> alive, MultiTimeAudioSourceClass* pool,
                                                           Ref<AudioSource> source, float after) {
    // Sounds play on real time, so the player is free again exactly when its clip has ended.
    co_await platform::WaitRealtime(after);
    // The pool may be gone after the wait, so `alive` is tested before the raw `pool` pointer is
    // used.
    if (alive.expired() || !source) co_return;
    pool->audioPool.push_back(source);
}

void MultiTimeAudioSourceClass::RemoveSource() {
    Ref<AudioSource> s = TakeIdle();
    if (!s) return;
    // Also clears out entries whose players were destroyed elsewhere.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [&](const Ref<AudioSource>& m) { return !m || m == s; }), made_.end());
    if (platform::Engine* engine = s->engineState().engine) engine->Destroy(s.get());
    else platform::Destroy(s.get());
}

std::size_t MultiTimeAudioSourceClass::totalSources() const {
    return static_cast<std::size_t>(std::count_if(made_.begin(), made_.end(), [](const Ref<AudioSource>& m) { return static_cast<bool>(m); }));
}

}  // namespace Stackfront
