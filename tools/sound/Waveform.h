#pragma once

namespace stackfront::tools {

// The oscillator shapes of the sound tool. Noise is white noise when its frequency is 0; with a
// frequency it is sample-and-hold noise at that rate (low rates rumble, high rates hiss).
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

}  // namespace stackfront::tools
