/*
 * Turns the bar strings and chord tables into a flat list of synth layers. Compose walks the bars
 * in order; for each it parses the melody into notes, then adds lead, bass, stabs and drums
 * through small builder functions that hold the sound settings. Layers carry absolute start times
 * counted from the loop start, so a part can be added anywhere in the loop body. One step lasts 60
 * / 150 / 4 = 0.1 s, which makes the sixteen bars 25.6 s long.
 */
#include "tools/sound/ThemeComposer.h"

#include <sstream>

#include "platform/Log.h"
#include "tools/sound/Pitch.h"

namespace stackfront::tools {

namespace {

using W = Waveform;

// One bar of melody per string; each must add up to sixteen steps.
const char* const kMelody[ThemeComposer::kBars] = {
    // A: C Am F G
    "E5:2 G5:2 C6:3 G5:1 E5:2 G5:2 C6:4",
    "A5:2 C6:2 E6:3 C6:1 A5:4 r:2 G5:2",
    "F5:2 A5:2 C6:2 A5:2 F5:2 A5:2 C6:2 D6:2",
    "D6:3 C6:1 B5:2 A5:2 G5:6 r:2",
    // A': C Am F G
    "E5:2 G5:2 C6:3 G5:1 E5:2 G5:2 C6:2 E6:2",
    "D6:2 C6:2 A5:3 G5:1 A5:4 C6:4",
    "F5:2 A5:2 C6:2 F6:2 E6:2 D6:2 C6:2 A5:2",
    "B5:2 D6:2 G6:4 F6:2 D6:2 B5:4",
    // B: F G Em Am
    "A5:4 C6:4 F6:6 E6:2",
    "D6:4 B5:4 G5:6 A5:2",
    "B5:4 G5:4 E5:6 G5:2",
    "A5:3 B5:1 C6:3 D6:1 E6:6 r:2",
    // A'': C Am F G, running back up into the top of the loop
    "E5:2 G5:2 C6:3 G5:1 E5:2 G5:2 C6:4",
    "A5:2 C6:2 E6:3 C6:1 A5:4 r:2 G5:2",
    "F5:2 A5:2 C6:2 A5:2 D6:2 C6:2 A5:2 F5:2",
    "G5:2 B5:2 D6:2 G6:2 F6:2 D6:2 B5:2 G5:2",
};

// Notes are kept as names and converted by Pitch::Hz when a layer is built, so a misspelt one
// shows up as an error line and a pitch of 0.
struct Chord {
    const char* root;   // bass root
    const char* fifth;
    const char* octave;
    const char* stab[3];  // the offbeat triad
};

const Chord kC{"C3", "G3", "C4", {"E4", "G4", "C5"}};
const Chord kAm{"A2", "E3", "A3", {"E4", "A4", "C5"}};
const Chord kF{"F2", "C3", "F3", {"F4", "A4", "C5"}};
const Chord kG{"G2", "D3", "G3", {"D4", "G4", "B4"}};
const Chord kEm{"E2", "B2", "E3", {"E4", "G4", "B4"}};

// Indexed by the same bar number as kMelody, so the two tables must be edited together to keep
// harmony and tune aligned.
const Chord* const kChords[ThemeComposer::kBars] = {&kC, &kAm, &kF, &kG, &kC, &kAm, &kF, &kG,
                                                    &kF, &kG, &kEm, &kAm, &kC, &kAm, &kF, &kG};

double Step() { return ThemeComposer::StepSeconds(); }

// The gate stops 20 ms before the written length and the 60 ms release runs 40 ms into the next
// note. Two steps give a gate of 0.18 s. Vibrato is kept for notes of four steps or more.
SoundLayer Lead(const ThemeComposer::Note& n) {
    double seconds = n.length * Step();
    return {.wave = W::Square, .start = n.step * Step(), .gate = seconds - 0.02, .f0 = Pitch::FromMidi(n.midi),
            .attack = 0.004, .decay = 0.08, .sustain = 0.65, .release = 0.06, .gain = 0.26,
            .vibratoHz = n.length >= 4 ? 5.5 : 0.0, .vibratoCents = n.length >= 4 ? 14.0 : 0.0, .lowpass = 4200, .pulseWidth = 0.25};
}

// A xylophone-like double of the melody for the last section.
SoundLayer Mallet(const ThemeComposer::Note& n) {
    // Adding 12 plays an octave above the lead. The gate is fixed, so it rings for 0.27 s whatever
    // the written length, and the modulation fades quickly to leave a purer tone.
    return {.wave = W::Sine, .start = n.step * Step(), .gate = 0.02, .f0 = Pitch::FromMidi(n.midi + 12), .decay = 0.05,
            .sustain = 0.3, .release = 0.25, .gain = 0.12, .fmRatio = 4, .fmIndex = 0.5, .fmDecay = 0.05};
}

// The gate is 30 ms short of the written length. A length of one step still leaves 0.07 s; zero
// would make the gate negative.
SoundLayer Bass(int step, int length, const char* note) {
    return {.wave = W::Triangle, .start = step * Step(), .gate = length * Step() - 0.03, .f0 = Pitch::Hz(note), .attack = 0.003,
            .decay = 0.1, .sustain = 0.7, .release = 0.04, .gain = 0.42};
}

// Doubles Bass at the same pitch and timing with a quiet square wave, whose overtones are limited
// by the 700 Hz low-pass.
SoundLayer BassBite(int step, int length, const char* note) {
    return {.wave = W::Square, .start = step * Step(), .gate = length * Step() - 0.03, .f0 = Pitch::Hz(note), .attack = 0.003,
            .decay = 0.06, .sustain = 0.4, .release = 0.04, .gain = 0.1, .lowpass = 700};
}

SoundLayer Stab(int step, const char* note) {
    return {.wave = W::Square, .start = step * Step(), .gate = 0.06, .f0 = Pitch::Hz(note), .attack = 0.002, .decay = 0.04,
            .sustain = 0.5, .release = 0.05, .gain = 0.06, .lowpass = 2800, .pulseWidth = 0.4};
}

// The 90 ms pitch drop outlasts the 40 ms gate, so the pitch is still falling as the release
// begins.
SoundLayer Kick(int step) {
    return {.wave = W::Sine, .start = step * Step(), .gate = 0.04, .f0 = 170, .f1 = 45, .sweep = 0.09, .attack = 0.001,
            .decay = 0.05, .sustain = 0.6, .release = 0.14, .gain = 0.62, .drive = 0.6};
}

// Two layers make one hit: filtered noise for the rattle and a short falling tone for the body.
// Seeding by step gives hits at different steps different noise while keeping them repeatable.
std::vector<SoundLayer> Snare(int step, double gain) {
    return {{.wave = W::Noise, .start = step * Step(), .gate = 0.03, .f0 = 0, .attack = 0.001, .release = 0.1, .gain = gain,
             .lowpass = 8000, .highpass = 1200, .seed = static_cast<std::uint32_t>(100 + step)},
            {.wave = W::Triangle, .start = step * Step(), .gate = 0.02, .f0 = 200, .f1 = 160, .release = 0.05, .gain = gain * 0.6}};
}

// The offset of 500 keeps these seeds apart from the snare's: steps run to 255, so snare seeds end
// at 355.
SoundLayer Hat(int step, double gain, double release) {
    return {.wave = W::Noise, .start = step * Step(), .gate = 0.006, .f0 = 0, .attack = 0.0005, .release = release, .gain = gain,
            .highpass = 7000, .seed = static_cast<std::uint32_t>(500 + step)};
}

}  // namespace

std::vector<ThemeComposer::Note> ThemeComposer::ParsePhrase(const std::string& text, int firstStep) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    int step = firstStep;
    while (in >> token) {
        std::size_t colon = token.find(':');
        int length = 0;
        // Without a colon the length stays 0, which sends the token to the error path below.
        if (colon != std::string::npos) {
            try {
                length = std::stoi(token.substr(colon + 1));
            } catch (...) {
                length = 0;
            }
        }
        std::string name = token.substr(0, colon);
        // A rest uses -2 because -1 already means an unreadable name.
        int midi = name == "r" ? -2 : Pitch::Midi(name);
        if (length <= 0 || midi == -1) {
            platform::Log::Error("theme: bad note '" + token + "' in \"" + text + "\"");
            step += 1;
            continue;
        }
        // A rest adds no note but still moves time on: "A5:4 r:2 G5:2" from step 16 puts A5 at 16
        // and G5 at 22.
        if (midi >= 0) notes.push_back({step, length, midi});
        step += length;
    }
    return notes;
}

SoundClip ThemeComposer::Compose() {
    SoundClip clip{"Theme", LoopSeconds(), {}, true, -1.0};
    auto& layers = clip.layers;
    for (int bar = 0; bar < kBars; ++bar) {
        const int s = bar * kStepsPerBar;
        auto notes = ParsePhrase(kMelody[bar], s);
        int used = 0;
        // Notes are in time order, so the last assignment leaves the end of the final note
        // relative to the bar. A closing rest has no note and is not counted.
        for (auto& n : notes) used = n.step + n.length - s;
        if (used > kStepsPerBar) platform::Log::Error("theme: bar " + std::to_string(bar + 1) + " runs past sixteen steps");
        for (auto& n : notes) {
            layers.push_back(Lead(n));
            // The mallet joins for the last four bars.
            if (bar >= 12) layers.push_back(Mallet(n));
        }

        const Chord& c = *kChords[bar];
        // Root, fifth, octave: an "oom-pah" that bounces twice per bar.
        const int pattern[4][2] = {{0, 2}, {2, 1}, {4, 2}, {6, 2}};
        for (int half = 0; half < 2; ++half) {
            int h = s + half * 8;
            // Matches the pattern rows by index. In the second half of bar index 1, h is 24, so
            // the root plays at 24 and 26, the fifth at 28 and the octave at 30.
            const char* notesOf[4] = {c.root, c.root, c.fifth, c.octave};
            for (int k = 0; k < 4; ++k) {
                layers.push_back(Bass(h + pattern[k][0], pattern[k][1], notesOf[k]));
                layers.push_back(BassBite(h + pattern[k][0], pattern[k][1], notesOf[k]));
            }
        }
        // The stabs fall halfway between the beats, which are at steps 0, 4, 8 and 12.
        for (int off : {2, 6, 10, 14})
            for (const char* n : c.stab) layers.push_back(Stab(s + off, n));

        layers.push_back(Kick(s));
        layers.push_back(Kick(s + 8));
        // bar counts from 0, so this extra kick lands in the second bar of each pair and leads
        // into the next.
        if (bar % 2 == 1) layers.push_back(Kick(s + 14));
        if (bar % 4 == 3 && bar != kBars - 1) layers.push_back(Kick(s + 10));
        for (auto& l : Snare(s + 4, 0.3)) layers.push_back(l);
        for (auto& l : Snare(s + 12, 0.3)) layers.push_back(l);
        // The last bar ends in a snare run that grows through gains 0.16, 0.20 and 0.24 into the
        // loop start.
        if (bar == kBars - 1)
            for (int f : {13, 14, 15})
                for (auto& l : Snare(s + f, 0.16 + 0.04 * (f - 13))) layers.push_back(l);
        for (int k = 0; k < kStepsPerBar; k += 2) {
            // The open hat is the same sound with a longer release, placed on the last hat of
            // every fourth bar.
            bool open = k == 14 && bar % 4 == 3;
            layers.push_back(Hat(s + k, k % 4 == 2 ? 0.09 : 0.055, open ? 0.18 : 0.03));
        }
    }
    return clip;
}

}  // namespace stackfront::tools
