/*
 * Moves a running average toward the input by a cutoff-dependent fraction; high-pass returns the
 * input minus the updated average, so calls must follow sample order.
 */
#include "tools/sound/OnePoleFilter.h"

#include <algorithm>
#include <cmath>

namespace stackfront::tools {

double OnePoleFilter::Process(double input, double cutoffHz, double sampleRate) {
    const double pi = 3.14159265358979323846;
    double fc = std::clamp(cutoffHz, 1.0, sampleRate * 0.49);
    double a = 1.0 - std::exp(-2.0 * pi * fc / sampleRate);
    state_ += a * (input - state_);
    return mode_ == Mode::LowPass ? state_ : input - state_;
}

}  // namespace stackfront::tools
