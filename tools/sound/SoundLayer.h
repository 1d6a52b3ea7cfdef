#pragma once
#include <cstdint>

#include "tools/sound/Waveform.h"

namespace stackfront::tools {

// One voice of a clip: an oscillator with a pitch sweep, an envelope, optional FM, vibrato,
// tremolo, filters and drive, started at `start` and optionally repeated. Clips are lists of these
// written with designated initialisers, so every field a designer leaves out keeps the default.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    double start = 0;       // seconds into the clip
    double gate = 0.1;      // seconds held before the release begins
    double f0 = 440;        // pitch at the start, Hz (the hold rate for noise; 0 = white)
    double f1 = 0;          // pitch at the end of the sweep, Hz; 0 = no sweep
    double sweep = 0;       // sweep time, seconds; 0 = over the gate. The sweep is exponential.
    double attack = 0.002;  // envelope, seconds (sustain is a level 0..1)
    double decay = 0.05;
    double sustain = 1.0;
    double release = 0.05;
    double gain = 1.0;
    double fmRatio = 0;      // modulator frequency as a multiple of the pitch; 0 = no FM
    double fmIndex = 0;      // modulation depth (peak phase deviation in cycles)
    double fmDecay = 0;      // seconds for the FM depth to fall to a third (bell-like); 0 = steady
    double vibratoHz = 0;    // pitch wobble
    double vibratoCents = 0;
    double tremoloHz = 0;    // amplitude wobble (rotor chop, flutter)
    double tremoloDepth = 0; // 0..1
    double lowpass = 0;      // cutoff at the start, Hz; 0 = off
    double lowpassEnd = 0;   // cutoff at the end of the layer, Hz; 0 = same as lowpass
    int lowpassPoles = 1;    // 1 = gentle (6 dB/octave), 2 = steeper (12 dB/octave) for deep rumbles
    double highpass = 0;     // Hz; 0 = off
    double drive = 0;        // soft saturation amount (tanh); 0 = clean
    double pulseWidth = 0.5; // square duty cycle
    int repeats = 1;         // the layer plays this many times...
    double interval = 0.1;   // ...this many seconds apart,
    double repeatPitch = 1;  // each repeat's pitch times this,
    double repeatGain = 1;   // and its gain times this.
    std::uint32_t seed = 1;  // noise seed (repeats use seed + index)
};

}  // namespace stackfront::tools
