/*
 * Stands in for a sound device: Start and Stop keep the set of active voices up to date, and while
 * recording is on each call also leaves an entry that Add stamps and appends. Calls then filters
 * that record by kind, in the order the calls were made.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {
NullAudioBackend::Entry Make(NullAudioBackend::Call call, AudioBackend::VoiceId id = 0) {
    NullAudioBackend::Entry e;
    e.call = call;
    e.id = id;
    return e;
}
}  // namespace

void NullAudioBackend::SetRecording(bool on) {
    recording_ = on;
    if (!on) {
        record_.clear();
        // Clearing alone keeps the capacity, so the buffer is asked to shrink as well.
        record_.shrink_to_fit();
    }
}

void NullAudioBackend::Add(Entry e) {
    if (!recording_) return;
    // The time last given to Update, so calls made between two updates share one stamp.
    e.time = now_;
    record_.push_back(std::move(e));
}

void NullAudioBackend::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, float startDelay) {
    // Comes before the recording test, so the active set stays right when nothing is recorded.
    active_.insert(id);
    if (!recording_) return;
    Entry e = Make(Call::Start, id);
    e.clip = clip ? clip->path : std::string();
    e.volume = volume;
    e.pitch = pitch;
    e.loop = loop;
    e.delay = startDelay;
    Add(std::move(e));
}

void NullAudioBackend::Stop(VoiceId id) {
    Add(Make(Call::Stop, id));
    // An id that is not active is simply ignored here.
    active_.erase(id);
}

void NullAudioBackend::Pause(VoiceId id) { Add(Make(Call::Pause, id)); }
void NullAudioBackend::Resume(VoiceId id) { Add(Make(Call::Resume, id)); }

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    Entry e = Make(Call::Volume, id);
    e.volume = volume;
    Add(std::move(e));
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
    Entry e = Make(Call::Pitch, id);
    e.pitch = pitch;
    Add(std::move(e));
}

void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
    Entry e = Make(Call::Loop, id);
    e.loop = loop;
    Add(std::move(e));
}

void NullAudioBackend::SetMasterVolume(float volume) {
    Entry e = Make(Call::MasterVolume);
    e.volume = volume;
    Add(std::move(e));
}

void NullAudioBackend::SetAllPaused(bool paused) {
    Entry e = Make(Call::AllPaused);
    e.paused = paused;
    Add(std::move(e));
}

std::vector<NullAudioBackend::Entry> NullAudioBackend::Calls(Call kind) const {
    std::vector<Entry> out;
    for (auto& e : record_)
        if (e.call == kind) out.push_back(e);
    return out;
}

}  // namespace platform
