#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/SoundClip.h"

namespace stackfront::tools {

// Synthesizes every clip of the game into <resource root>/Audio/<Name>.wav: 16-bit PCM, mono,
// 22,050 Hz. The clip list is the effect table plus the theme; the output is a pure function of it.
class SoundGenerator {
public:
    static constexpr int kSampleRate = 22050;

    struct Written {
        std::string name;
        std::size_t samples = 0;
        double peakDb = 0;  // loudest sample, dB below full scale
    };

    // Every clip description, effects first, then the theme.
    static std::vector<SoundClip> Clips();
    static std::vector<std::int16_t> Render(const SoundClip& clip);

    // Writes all clips; `written` (optional) gets one entry per file. False when any file failed
    // or a description was bad (each problem is logged; the other clips are still written).
    static bool Generate(const std::string& resourceRoot, std::vector<Written>* written = nullptr);
    // The same for any clip list (a designer's experiment, a test's bad description).
    static bool Generate(const std::string& resourceRoot, const std::vector<SoundClip>& clips, std::vector<Written>* written);
};

}  // namespace stackfront::tools
