#pragma once

namespace stackfront::tools {

// A one-pole filter (6 dB per octave): gentle enough to shape noise into hiss or rumble and to
// take the edge off bright oscillators without ringing. The cutoff may change every sample.
class OnePoleFilter {
public:
    enum class Mode { LowPass, HighPass };

    explicit OnePoleFilter(Mode mode) : mode_(mode) {}

    double Process(double input, double cutoffHz, double sampleRate);

private:
    Mode mode_;
    double state_ = 0;
};

}  // namespace stackfront::tools
