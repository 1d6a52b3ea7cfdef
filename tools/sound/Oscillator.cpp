/*
 * Reads the waveform at the current phase, then advances that phase by frequency over sample rate,
 * so the first sample is taken at phase 0. The offset shifts the reading and is not stored, so
 * modulation cannot make the pitch drift.
 */
#include "tools/sound/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace stackfront::tools {

namespace {

const double kTwoPi = 6.28318530717958647692;

// Smooths a unit step at phase 0 over one sample on either side.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

double Wrap(double p) { return p - std::floor(p); }

}  // namespace

Oscillator::Oscillator(Waveform wave, std::uint32_t seed, double pulseWidth)
    : wave_(wave), pulseWidth_(std::clamp(pulseWidth, 0.05, 0.95)), noise_(seed) {}

double Oscillator::Next(double frequency, double sampleRate, double phaseOffset) {
    double dt = std::max(0.0, frequency) / sampleRate;
    double p = Wrap(phase_ + phaseOffset);
    double out = 0;
    switch (wave_) {
        case Waveform::Sine:
            out = std::sin(kTwoPi * p);
            break;
        case Waveform::Square:
            out = p < pulseWidth_ ? 1.0 : -1.0;
            out += PolyBlep(p, dt);
            // Measures phase from the falling edge: with width 0.25, p = 0.25 gives 0, so the
            // correction is subtracted there.
            out -= PolyBlep(Wrap(p - pulseWidth_ + 1.0), dt);
            break;
        case Waveform::Saw:
            out = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Waveform::Triangle:
            out = 1.0 - 4.0 * std::fabs(p - 0.5);
            break;
        case Waveform::Noise:
            // held_ starts at 0, which forces a draw on the first sample. At 0 Hz a fresh value is
            // drawn per sample.
            if (frequency <= 0 || phase_ + dt >= 1.0 || held_ == 0) held_ = noise_.Next();
            out = held_;
            break;
    }
    phase_ = Wrap(phase_ + dt);
    return out;
}

}  // namespace stackfront::tools
