#pragma once
#include <string>
#include <vector>

#include "tools/sound/SoundClip.h"

namespace stackfront::tools {

// The looping theme music: a bouncy sixteen-bar tune (melody, chord stabs, bass, drums) written in
// a compact note notation and turned into synth layers. The loop is a whole number of bars and
// every tail wraps round, so it repeats without a seam.
class ThemeComposer {
public:
    static constexpr double kBeatsPerMinute = 150;
    static constexpr int kStepsPerBar = 16;  // sixteenth notes
    static constexpr int kBars = 16;

    struct Note {
        int step = 0;    // sixteenths from the loop start
        int length = 1;  // sixteenths
        int midi = 60;
    };

    static double StepSeconds() { return 60.0 / kBeatsPerMinute / 4.0; }
    static double LoopSeconds() { return StepSeconds() * kStepsPerBar * kBars; }

    // "E5:2 G5:2 r:4 C6:8": note names (or r for a rest) with lengths in sixteenths, starting at
    // `firstStep`. A bad token logs an error and is skipped as a one-step rest.
    static std::vector<Note> ParsePhrase(const std::string& text, int firstStep);

    static SoundClip Compose();
};

}  // namespace stackfront::tools
