/*
 * Clips are built here in two ways: by decoding WAV bytes, or as silence of a given length. The
 * file and string routes both end in the pointer overload of FromWav, the one place that decodes
 * and reports a bad WAV. A loader registered during static initialisation lets the resource store
 * take the same route.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/WavReader.h"
#include "platform/device/FileSystem.h"

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::uint8_t* data, std::size_t size, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = name;
    std::string error;
    // The reader fills the clip in place, so on failure the clip is dropped and never handed out
    // part-filled.
    if (!WavReader::Read(data, size, *clip, error)) {
        Log::Error("audio clip '" + name + "' cannot be read: " + error);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, const std::string& name) {
    return FromWav(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), name);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& file) {
    auto bytes = FileSystem::ReadText(file);
    if (!bytes) {
        Log::Error("audio clip '" + file + "' cannot be read: no such file");
        return nullptr;
    }
    return FromWav(*bytes, file);
}

std::shared_ptr<AudioClip> AudioClip::Silent(const std::string& name, double seconds, int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = name;
    clip->frequency = frequency > 0 ? frequency : 8000;
    clip->channels = channels == 2 ? 2 : 1;
    // Half a second at 8000 Hz in stereo gives 4000 frames and so 8000 zero samples. A zero or
    // negative length gives an empty clip.
    double frames = seconds > 0 ? std::round(seconds * clip->frequency) : 0;
    clip->samples.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(clip->channels), 0);
    return clip;
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::string& file, const std::string& path) {
        auto bytes = Resources::ReadFile(file);
        // The empty pointer is spelled out because both returns of the lambda must deduce the same
        // type.
        if (!bytes) return std::shared_ptr<AudioClip>();
        return FromWav(*bytes, path);
    });
}

namespace {
const bool kWavLoaderRegistered = [] {
    AudioClip::RegisterLoader();
    return true;
}();
}  // namespace

}  // namespace platform
