#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"

namespace platform {

// A sound loaded from a WAV file: its format and its samples, kept for the audio backend to hand
// to the sound device. Eight-bit files are widened to 16 bits on load so backends see one format.
class AudioClip : public Asset {
public:
    int channels = 1;
    int frequency = 0;       // frames per second
    int bitsPerSample = 16;  // as stored in the file
    std::vector<std::int16_t> samples;  // interleaved by channel

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Length in seconds at normal pitch.
    double lengthSeconds() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
    float length() const { return static_cast<float>(lengthSeconds()); }

    // Decodes WAV bytes; nullptr and one error line naming `name` when they are not a WAV the
    // game can play (PCM, 8 or 16 bits, mono or stereo).
    static std::shared_ptr<AudioClip> FromWav(const std::uint8_t* data, std::size_t size, const std::string& name);
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, const std::string& name);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& file);
    // A silent clip (tests, placeholders for missing sounds).
    static std::shared_ptr<AudioClip> Silent(const std::string& name, double seconds, int frequency = 8000, int channels = 1);

    // Teaches the resource store to read ".wav" files as clips. Runs when the program starts;
    // calling it again does no harm.
    static void RegisterLoader();
};

}  // namespace platform
