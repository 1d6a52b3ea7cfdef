#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes canonical RIFF/WAVE files: one "fmt " chunk (PCM, mono, 16 bits) and one "data" chunk,
// little-endian whatever the host, with nothing else in the file that could vary between runs.
class WavFile {
public:
    static std::string Encode(const std::vector<std::int16_t>& samples, int sampleRate);
    // Writes the file (creating its folder); false and an error line when it cannot.
    static bool Write(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace stackfront::tools
