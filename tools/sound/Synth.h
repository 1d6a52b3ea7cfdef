#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/sound/SoundClip.h"
#include "tools/sound/SoundLayer.h"

namespace stackfront::tools {

// Renders layers into a floating-point mix and turns the mix into 16-bit samples. Everything is
// computed in doubles from the description alone, so the same clip gives the same samples.
class Synth {
public:
    explicit Synth(int sampleRate) : rate_(sampleRate) {}

    int SampleRate() const { return rate_; }
    std::size_t SampleCount(double seconds) const;

    // Adds the layer (and its repeats) into `mix`. With `wrap`, samples past the end continue at
    // the start (for loops); otherwise they are dropped.
    void Render(const SoundLayer& layer, std::vector<double>& mix, bool wrap) const;

    // The whole clip: every layer, the edge fades of a one-shot, normalisation to the clip's peak.
    std::vector<std::int16_t> RenderClip(const SoundClip& clip) const;

    // Mixing helpers.
    static double Peak(const std::vector<double>& mix);
    static void Normalise(std::vector<double>& mix, double peakDb);
    static void FadeIn(std::vector<double>& mix, std::size_t samples);
    static void FadeOut(std::vector<double>& mix, std::size_t samples);
    static std::vector<std::int16_t> ToPcm16(const std::vector<double>& mix);

private:
    void RenderOnce(const SoundLayer& layer, double start, double pitchScale, double gainScale, std::uint32_t seed,
                    std::vector<double>& mix, bool wrap) const;

    int rate_;
};

}  // namespace stackfront::tools
