#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class AudioClip;
class AudioSource;
class Component;
}  // namespace platform

namespace Stackfront {

// A pool of audio players for one short clip, so the same hit can sound several times at once.
// Idle players wait on a stack; a play takes one (or adds a new player to the owner's object when
// none is idle) and puts it back once the clip has had time to end. The pool grows to the most
// plays that ever overlapped and only RemoveSource makes it smaller.
class MultiTimeAudioSourceClass {
public:
    // `owner` carries the players and runs the waits that return them; it must outlive the pool's
    // use (the audio manager owns both).
    MultiTimeAudioSourceClass(std::shared_ptr<platform::AudioClip> audioClip, platform::Component* owner);
    MultiTimeAudioSourceClass(const MultiTimeAudioSourceClass&) = delete;
    MultiTimeAudioSourceClass& operator=(const MultiTimeAudioSourceClass&) = delete;

    std::shared_ptr<platform::AudioClip> audioClip;
    float lifeTime = 0;  // the clip's length in seconds, taken at construction
    std::vector<platform::Ref<platform::AudioSource>> audioPool;  // idle players; the top is the back

    // Silent while sound effects are off.
    void PlayAudio();
    // Destroys one idle player, if there is one.
    void RemoveSource();

    // Players this pool has made that still exist (idle or playing).
    std::size_t totalSources() const;

private:
    static platform::Sequence ReturnToPool(std::weak_ptr<int> alive, MultiTimeAudioSourceClass* pool,
                                           platform::Ref<platform::AudioSource> source, float after);
    platform::Ref<platform::AudioSource> TakeIdle();

    platform::Ref<platform::Component> owner_;
    std::vector<platform::Ref<platform::AudioSource>> made_;
    // Watched by the pending returns: a pool that is gone takes nothing back.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Stackfront
