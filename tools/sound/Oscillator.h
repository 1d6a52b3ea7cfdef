#pragma once
#include <cstdint>

#include "tools/sound/NoiseSource.h"
#include "tools/sound/Waveform.h"

namespace stackfront::tools {

// A phase-accumulating oscillator. Square and saw are band-limited at their steps (polyBLEP),
// which keeps high pitches from buzzing with aliases at the game's low sample rate. A phase
// offset per sample gives frequency modulation.
class Oscillator {
public:
    Oscillator(Waveform wave, std::uint32_t seed, double pulseWidth = 0.5);

    // One sample in [-1, 1] at `frequency` Hz; `phaseOffset` is in cycles (for FM).
    double Next(double frequency, double sampleRate, double phaseOffset = 0);

private:
    Waveform wave_;
    double pulseWidth_;
    double phase_ = 0;
    double held_ = 0;
    NoiseSource noise_;
};

}  // namespace stackfront::tools
