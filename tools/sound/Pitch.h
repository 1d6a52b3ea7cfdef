#pragma once
#include <string>

namespace stackfront::tools {

// Note names to frequencies in equal temperament (A4 = 440 Hz), so clips and the theme can be
// written as music: "C5", "F#4", "Bb3". A name that is not a note gives 0 and an error line.
class Pitch {
public:
    static double Hz(const std::string& note);
    static double FromMidi(int midi);
    // MIDI number of the note, or -1 when it is not a note name.
    static int Midi(const std::string& note);
};

}  // namespace stackfront::tools
