#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class AudioClip;

// Reads RIFF/WAVE files: walks the chunk list (skipping any chunk it does not need, in any
// order), takes the first "fmt " and "data" chunks and decodes PCM samples of 8 or 16 bits in one
// or two channels at any rate.
class WavReader {
public:
    // Fills `clip` (format and samples) or returns false with the reason in `error`.
    static bool Read(const std::uint8_t* data, std::size_t size, AudioClip& clip, std::string& error);
};

}  // namespace platform
