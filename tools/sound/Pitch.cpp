/*
 * Parses a letter, an optional accidental and a one-digit octave into a semitone number, then
 * raises 2 to its distance from A4 in octaves.
 */
#include "tools/sound/Pitch.h"

#include <cmath>
#include <cstdlib>

#include "platform/Log.h"

namespace stackfront::tools {

int Pitch::Midi(const std::string& note) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return -1;
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') semitone += 1, ++i;
    else if (note[i] == 'b') semitone -= 1, ++i;
    if (i >= note.size()) return -1;
    bool negative = note[i] == '-';
    if (negative) ++i;
    // Exactly one digit must be left, so "C10" and "C-" are both rejected.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return -1;
    int octave = (note[i] - '0') * (negative ? -1 : 1);
    // A4 gives 12 * 5 + 9 = 69, the reference in FromMidi; C-1 gives 0.
    return 12 * (octave + 1) + semitone;
}

double Pitch::FromMidi(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double Pitch::Hz(const std::string& note) {
    int midi = Midi(note);
    if (midi < 0) {
        platform::Log::Error("sound: '" + note + "' is not a note name");
        return 0;
    }
    return FromMidi(midi);
}

}  // namespace stackfront::tools
