/*
 * Plays clips through OpenAL: voices_ maps each voice id to its own source, and buffers_ shares
 * one buffer among voices of the same clip. Start makes a voice and plays it at once or leaves it
 * for Update, which starts waiting voices as its clock reaches them. A voice holds its source
 * until Stop, a new Start on its id or the destructor. Its own pause and the pause of everything
 * are separate flags, and a source is played only when neither is set.
 */
#include "platform/backend/sdl/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace platform::sdl {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Create(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no OpenAL device";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL refuses a context with any attribute it does not know, effect sends
    // among them (it has none to give).
    const ALCint* attributes = nullptr;
#else
    // No effect sends: the game uses no reverb or other effects, and each of the desktop
    // library's voices (it makes 256 with the context) carries buffers for every send it may feed.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "no OpenAL context";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    b->device_ = device;
    b->context_ = context;
    return b;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // OpenAL will not delete a buffer still attached to a source, so sources go first. Likewise
    // the context is released before it is destroyed, and destroyed before its device closes.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, buf] : buffers_) alDeleteBuffers(1, &buf.id);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // A new clip can be allocated at a dead clip's address. The key then matches but lock() gives
    // null, so the stale buffer is deleted and a fresh one made.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.id;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    // Buffers of clips nobody holds any more go before a new one is made.
    for (auto b = buffers_.begin(); b != buffers_.end();) {
        if (b->second.clip.expired()) {
            alDeleteBuffers(1, &b->second.id);
            b = buffers_.erase(b);
        } else {
            ++b;
        }
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Error("audio: clip '" + clip->path + "' cannot be handed to OpenAL");
        return 0;
    }
    buffers_[clip.get()] = {clip, id};
    return id;
}

void OpenAlAudioBackend::Update(double t) {
    // The clock moves even while everything is paused, so delays keep running down; voices that
    // fell due start when the pause ends.
    now_ = t;
    if (allPaused_) return;
    for (auto& [id, v] : voices_)
        if (!v.started && !v.paused && v.startAt <= now_) Play(id);
}

void OpenAlAudioBackend::Play(VoiceId id) {
    Voice& v = voices_[id];
    v.started = true;
    alSourcePlay(v.source);
}

void OpenAlAudioBackend::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, float delay) {
    // This comes before Stop, so a start with nothing playable leaves a voice already on this id
    // alone.
    if (!clip || clip->samples.empty() || clip->frequency <= 0) return;
    Stop(id);
    unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    // Empties OpenAL's stored error, so the check below sees only alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Every source is busy: this sound is dropped rather than cutting another one off.
        if (!reportedNoSource_) Log::Error("audio: out of OpenAL sources; extra sounds are dropped");
        reportedNoSource_ = true;
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(0.0f, volume));
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed in space
    Voice v;
    v.source = source;
    // This share keeps the clip alive while the source uses its buffer, so BufferFor's sweep of
    // expired clips cannot pick that buffer.
    v.clip = std::move(clip);
    // Counted from the last Update: with now_ at 12.0 and a delay of 0.5, the first Update at 12.5
    // or later plays it.
    v.startAt = now_ + std::max(0.0f, delay);
    voices_[id] = std::move(v);
    if (delay <= 0 && !allPaused_) Play(id);
}

void OpenAlAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

void OpenAlAudioBackend::Pause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    // A voice paused before its start keeps its startAt, so the delay runs on and an Update after
    // Resume starts it.
    if (it->second.started) alSourcePause(it->second.source);
}

void OpenAlAudioBackend::Resume(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // While everything is paused only the flag changes, and SetAllPaused(false) plays the source
    // later.
    if (it->second.started && !allPaused_) alSourcePlay(it->second.source);
}

void OpenAlAudioBackend::SetVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) alSourcef(it->second.source, AL_GAIN, std::max(0.0f, volume));
}

void OpenAlAudioBackend::SetPitch(VoiceId id, float pitch) {
    if (auto it = voices_.find(id); it != voices_.end()) alSourcef(it->second.source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
}

void OpenAlAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (auto it = voices_.find(id); it != voices_.end()) alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, std::max(0.0f, volume)); }

void OpenAlAudioBackend::SetAllPaused(bool paused) {
    if (paused == allPaused_) return;
    allPaused_ = paused;
    for (auto& [id, v] : voices_) {
        if (!v.started || v.paused) continue;
        if (paused) alSourcePause(v.source);
        else alSourcePlay(v.source);
    }
    // Starts voices that fell due during the pause now, without waiting for the next frame's
    // Update.
    if (!paused) Update(now_);
}

}  // namespace platform::sdl
