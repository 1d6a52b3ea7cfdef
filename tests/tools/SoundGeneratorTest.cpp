// The sound tool run in-process into scratch folders: the clips the game loads exist, are valid
// 16-bit mono WAV files of their designed lengths and levels, the theme loops without a seam, and
// a second run gives the same bytes. Plus the synth pieces whose faults would be hard to hear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/tools/GeneratedFolder.h"
#include "tools/sound/Envelope.h"
#include "tools/sound/NoiseSource.h"
#include "tools/sound/OnePoleFilter.h"
#include "tools/sound/Oscillator.h"
#include "tools/sound/Pitch.h"
#include "tools/sound/SoundGenerator.h"
#include "tools/sound/Synth.h"
#include "tools/sound/ThemeComposer.h"

using namespace stackfront::tools;
using toolstest::GeneratedFolder;

namespace {

// Every clip the game loads by path; this list is the content contract with the audio code.
const char* const kGameClips[] = {
    "Theme", "Click", "Confirm", "Victory", "Lose", "BuyButton", "ArmyHit", "AlienHit", "Unlock", "ClaimButton", "Reward",
    "CoinReward", "CoinMove", "UpgradeButton", "FlyCoin", "NextComic", "MachineAppear", "HoldUnit", "DropUnit",
    "XenomorphRexWalk", "DretchRapterAttack", "BasiliskAttack", "TyrantQueenAttack", "SuperTyrantAttack", "VenomAttack",
    "PredatorAttack", "RedWarlordAttack", "XenomorphRexAttack", "RifleShoot", "FlamethrowerShoot", "MachineShoot",
    "BazookaShoot", "BullEyesShoot", "TankShoot", "HelicopterShoot", "BladeWolfShoot", "BullEyesReload", "FireStrike",
    "StoneSkin", "Windrun", "LifeSteal", "Meteor", "DragonArmor", "SnowBoulder", "Bash"};

// The result of parsing one clip. It is valid only after every header check has passed; otherwise
// why names the first check that failed and samples stays empty.
struct Wav {
    bool valid = false;
    std::string why;
    std::vector<std::int16_t> samples;
};

// Puts four bytes together with the lowest first, as WAV stores numbers. Each char goes through
// uint8_t, because a plain char may be signed and a byte of 0xFF would then fill the upper bits
// with ones. The bytes 22 56 00 00 in hex give 0x5622 = 22050. The caller must make sure that at +
// 3 is within the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// Reads the file the way a strict player would: the canonical 44-byte header, every field checked.
Wav ParseWav(const std::string& bytes) {
    Wav w;
    // Comes first because all reads below use fixed offsets within the 44 bytes. The comma stores
    // the reason and then returns w, with valid still false.
    if (bytes.size() < 44) return w.why = "shorter than a header", w;
    // compare gives 0 for equal text, so any non-zero result means a wrong tag. The format tag
    // ends in a space.
    if (bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE") || bytes.compare(12, 4, "fmt ") || bytes.compare(36, 4, "data"))
        return w.why = "chunk tags", w;
    // The size in the RIFF header leaves out the 8 bytes of the tag and the size field itself.
    if (U32(bytes, 4) != bytes.size() - 8) return w.why = "RIFF size", w;
    // 16 is the length of the format block for plain PCM and 1 is its format code.
    if (U32(bytes, 16) != 16 || U16(bytes, 20) != 1) return w.why = "not plain PCM", w;
    if (U16(bytes, 22) != 1) return w.why = "not mono", w;
    // One mono frame of 16 bits is 2 bytes, so the byte rate is 22050 * 2 = 44100.
    if (U32(bytes, 24) != 22050 || U32(bytes, 28) != 44100 || U16(bytes, 32) != 2 || U16(bytes, 34) != 16)
        return w.why = "rate, byte rate, frame size or bit depth", w;
    // The samples must fill the rest of the file exactly, with no further chunk after them.
    if (U32(bytes, 40) != bytes.size() - 44) return w.why = "data size", w;
    // The step of 2 with the check on i + 1 ignores a single odd byte at the end. The cast to a
    // signed type brings back the negative half of the wave.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) w.samples.push_back(static_cast<std::int16_t>(U16(bytes, i)));
    w.valid = true;
    return w;
}

// Gives the largest absolute sample, or 0 for an empty clip. The sample is widened to int first,
// so -32768 yields 32768, which the level test can then tell apart from full scale.
int PeakOf(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// One generation serves every test of the suite; only the repeat test pays for a second one.
struct GeneratorRun {
    // Also serves as the mark that this run has taken place: it is null until the generator was
    // called.
    std::unique_ptr<GeneratedFolder> folder;
    std::vector<SoundGenerator::Written> written;
    bool ok = false;
    std::size_t errors = 0;
};

// Runs the generator on the first call for an index and returns the stored run after that. Index 0
// is the shared run and index 1 the repeat; other values are outside the array. The runs are
// static, so their folders stay on disk until the program ends.
const GeneratorRun& Generated(int which) {
    static GeneratorRun runs[2];
    GeneratorRun& r = runs[which];
    if (!r.folder) {
        platform::Log::SetEcho(false);
        r.folder = std::make_unique<GeneratedFolder>(which == 0 ? "sound-first" : "sound-second");
        // Takes the difference of the error counter, so errors from earlier tests do not count
        // against this run.
        std::size_t before = platform::Log::ErrorCount();
        r.ok = SoundGenerator::Generate(r.folder->Path(), &r.written);
        r.errors = platform::Log::ErrorCount() - before;
        platform::Log::SetEcho(true);
    }
    return r;
}

// Reads from the shared run, which the first caller starts. A missing file reads as an empty
// string and is then reported as shorter than a header.
Wav Clip(const std::string& name) { return ParseWav(GeneratedFolder::Read(Generated(0).folder->File("Audio/" + name + ".wav"))); }

TEST(SoundOutput, EveryClipTheGameLoadsIsAValidMono16BitFile) {
    const GeneratorRun& run = Generated(0);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.errors, 0u);
    for (const char* name : kGameClips) {
        Wav w = Clip(name);
        EXPECT_TRUE(w.valid) << name << ": " << w.why;
    }
    // Nothing else is written, so the folder holds exactly the game's clips.
    EXPECT_EQ(run.folder->Contents().size(), std::size(kGameClips));
    // The list handed back must agree with the folder: one record per file.
    EXPECT_EQ(run.written.size(), std::size(kGameClips));
}

TEST(SoundOutput, LengthsAreAsDesigned) {
    for (const auto& clip : SoundGenerator::Clips()) {
        Wav w = Clip(clip.name);
        ASSERT_TRUE(w.valid) << clip.name;
        // The length is rounded to the nearest sample: 0.1 seconds gives 2205 samples, and 0.05
        // seconds is 1102.5 and becomes 1103.
        EXPECT_EQ(w.samples.size(), static_cast<std::size_t>(std::llround(clip.seconds * 22050))) << clip.name;
        // Loops and one-shots have their own ranges: a loop must be long enough not to tire, a
        // one-shot short enough to fit the action it belongs to.
        if (clip.loop) {
            EXPECT_GE(clip.seconds, 20.0) << clip.name;
            EXPECT_LE(clip.seconds, 30.0) << clip.name;
        } else {
            EXPECT_GE(clip.seconds, 0.05) << clip.name;
            EXPECT_LE(clip.seconds, 1.5) << clip.name;
        }
    }
}

TEST(SoundOutput, EveryClipPeaksAtItsLevelWithoutClipping) {
    for (const auto& clip : SoundGenerator::Clips()) {
        Wav w = Clip(clip.name);
        ASSERT_TRUE(w.valid) << clip.name;
        int peak = PeakOf(w.samples);
        // Level against full scale: a peak of 16384 is about -6 dB. A silent clip has a peak of 0,
        // whose logarithm is minus infinity, so it fails the lower limit below.
        double db = 20 * std::log10(peak / 32767.0);
        EXPECT_LE(peak, 32767) << clip.name;  // -32768 would be past full scale on the positive side
        EXPECT_GT(db, -20.0) << clip.name << " is close to silent";
        // 0.1 dB is a little over one percent of the peak, room enough for rounding to 16 bits.
        EXPECT_NEAR(db, clip.peakDb, 0.1) << clip.name;
    }
}

TEST(SoundOutput, OneShotsStartAndEndInSilenceAndTheThemeLoopsWithoutASeam) {
    for (const auto& clip : SoundGenerator::Clips()) {
        Wav w = Clip(clip.name);
        // Guards front, back and the division by the number of steps below, which all need
        // samples.
        ASSERT_TRUE(w.valid && w.samples.size() > 2) << clip.name;
        const auto& s = w.samples;
        if (!clip.loop) {
            EXPECT_EQ(s.front(), 0) << clip.name;
            // 64 is about 0.2 percent of full scale, or -54 dB, so a release that has not quite
            // reached zero still passes.
            EXPECT_LE(std::abs(static_cast<int>(s.back())), 64) << clip.name << " is cut off with a click";
            continue;
        }
        // The jump from the last sample back to the first must look like any other step.
        double meanStep = 0;
        // The samples are promoted to int before the subtraction, so a step across the whole range
        // does not overflow.
        for (std::size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
        meanStep /= static_cast<double>(s.size() - 1);
        // The limit follows the loudness of the music, with 16 added so that a very quiet clip is
        // not held to almost nothing. A mean step of 200 allows a jump of 816.
        EXPECT_LE(std::abs(s.front() - s.back()), 4 * meanStep + 16) << clip.name;
        // And the loop is a whole number of bars, so the music re-enters on the beat.
        double bar = ThemeComposer::StepSeconds() * ThemeComposer::kStepsPerBar;
        double bars = clip.seconds / bar;
        // Compares the length in bars with the nearest whole number, because the division leaves a
        // tiny rounding error.
        EXPECT_NEAR(bars, std::round(bars), 1e-9) << clip.name;
    }
}

TEST(SoundOutput, TwoRunsGiveTheSameBytesAndTheFolderStaysSmall) {
    // Asking for index 1 starts the second generation, into its own folder.
    const GeneratorRun &first = Generated(0), &second = Generated(1);
    EXPECT_TRUE(second.ok);
    auto a = first.folder->Contents(), b = second.folder->Contents();
    ASSERT_EQ(a.size(), b.size());
    std::size_t total = 0;
    for (auto& [file, bytes] : a) {
        // count is asked first, because at would throw for a file that the second run lacks. With
        // equal sizes checked above, finding each file of the first run proves that both have the
        // same set.
        EXPECT_TRUE(b.count(file) && b.at(file) == bytes) << file << " differs between runs";
        total += bytes.size();
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
}

// One good clip among four bad ones shows that an error in one description does not stop the
// others, while the return value still tells that something failed.
TEST(SoundDescriptions, BadClipsAreReportedAndTheRestStillWritten) {
    GeneratedFolder folder("sound-bad");
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    // The bad ones are a layer that starts at 0.2 in a clip of 0.1 seconds, a name used twice, a
    // clip without layers and a negative gate.
    std::vector<SoundClip> clips = {
        {"Good", 0.1, {{.gate = 0.05, .f0 = 440}}},
        {"Late", 0.1, {{.start = 0.2, .gate = 0.05}}},
        {"Good", 0.1, {{.gate = 0.05}}},
        {"Empty", 0.1, {}},
        {"Backwards", 0.1, {{.gate = -1}}},
    };
    std::vector<SoundGenerator::Written> written;
    EXPECT_FALSE(SoundGenerator::Generate(folder.Path(), clips, &written));
    auto lines = platform::Log::Drain();
    platform::Log::SetEcho(true);
    // Only the first Good is written; the second one with that name must not replace it or add a
    // record.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].name, "Good");
    EXPECT_EQ(folder.Contents().size(), 1u);
    std::string all;
    for (auto& l : lines)
        if (l.level == platform::LogLevel::Error) all += l.text + "\n";
    // The names are searched with their quotes, so each one has to be mentioned as a clip name and
    // not just as part of some other word.
    for (const char* name : {"'Late'", "'Good'", "'Empty'", "'Backwards'"}) EXPECT_NE(all.find(name), std::string::npos) << name << "\n" << all;
}

TEST(SoundPitch, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* note;
        double hz;
    };
    // The values follow 440 * 2^((n - 69) / 12) for note number n. C4 is note 60 and C-1 is note
    // 0, the lowest. C#4 and Db4 are two spellings of note 61 and must agree.
    const Case cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826},
                          {"B3", 246.9417}, {"E7", 2637.020}, {"C-1", 8.1758}};
    for (auto& c : cases) EXPECT_NEAR(Pitch::Hz(c.note), c.hz, 1e-3) << c.note;

    platform::Log::SetEcho(false);
    platform::Log::Drain();
    for (const char* bad : {"", "H4", "A", "A#", "C44", "c4", "E#x"}) EXPECT_EQ(Pitch::Hz(bad), 0.0) << bad;
    // Each of the seven bad names returns 0 and logs exactly one line.
    EXPECT_EQ(platform::Log::Drain().size(), 7u);
    platform::Log::SetEcho(true);
}

TEST(SoundTheme, PhrasesParseIntoTimedNotesAndBadTokensAreSkippedAsOneStep) {
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    // The phrase starts at step 16. C5 fills 16 and 17, the rest 18 and 19, and E5 runs from 20 to
    // 23. X9:3 is no note and takes step 24 alone in spite of its length, so G5 falls on 25. A5:
    // has no length and gives no note.
    auto notes = ThemeComposer::ParsePhrase("C5:2 r:2 E5:4 X9:3 G5:1 A5:", 16);
    auto lines = platform::Log::Drain();
    platform::Log::SetEcho(true);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].step, 16);
    EXPECT_EQ(notes[0].length, 2);
    EXPECT_EQ(notes[0].midi, 72);
    EXPECT_EQ(notes[1].step, 20);  // after the rest
    EXPECT_EQ(notes[1].length, 4);
    EXPECT_EQ(notes[2].step, 25);  // the bad token took one step
    EXPECT_EQ(notes[2].midi, 79);
    // One line each for X9:3 and A5:, while the rest token is not an error.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(SoundSynth, EnvelopeRisesHoldsAndReleasesToSilence) {
    // The arguments are attack, decay, sustain level, release and gate. The attack and decay are
    // over after 0.11 seconds, so 0.3 lies on the sustain level, and 0.6 is 0.1 seconds into the
    // release.
    Envelope e(0.01, 0.1, 0.5, 0.2, 0.5);
    EXPECT_DOUBLE_EQ(e.At(0), 0.0);
    EXPECT_NEAR(e.At(0.005), 0.5, 1e-9);
    EXPECT_NEAR(e.At(0.01), 1.0, 1e-9);
    EXPECT_NEAR(e.At(0.3), 0.5, 1e-9);  // sustain
    EXPECT_LT(e.At(0.6), 0.5);          // releasing
    EXPECT_GT(e.At(0.6), 0.0);
    EXPECT_NEAR(e.At(e.Length()), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(e.At(e.Length() + 0.01), 0.0);
    EXPECT_DOUBLE_EQ(e.At(-1), 0.0);
    // A gate shorter than the attack releases from wherever the attack got to, without a jump.
    Envelope shortGate(0.1, 0.0, 1.0, 0.1, 0.05);
    // The attack is half done when the gate closes at 0.05, so the level is near 0.5 on both sides
    // of that moment. A release starting from the sustain level of 1.0 would jump.
    EXPECT_NEAR(shortGate.At(0.0499), 0.499, 1e-3);
    EXPECT_NEAR(shortGate.At(0.0501), 0.5, 2e-3);
}

TEST(SoundSynth, OscillatorsRunAtTheirPitchAndNoiseFollowsItsSeed) {
    const double rate = 22050;
    // At 441 Hz one period is exactly 50 samples, and one second of samples holds 441 periods.
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        Oscillator osc(w, 1);
        int rises = 0;
        double prev = osc.Next(441, rate), peak = std::fabs(prev);
        for (int i = 1; i < 22050; ++i) {
            double v = osc.Next(441, rate);
            // Counts the crossings from negative to non-negative, one per period. The start and
            // end of the run can cost or add one, hence the tolerance of 2.
            if (prev < 0 && v >= 0) ++rises;
            prev = v;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_NEAR(rises, 441, 2) << static_cast<int>(w);
        EXPECT_LE(peak, 1.3) << static_cast<int>(w);
    }
    // Two sources share a seed and must agree on every value; the third has another seed and must
    // differ at least once.
    NoiseSource a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double x = a.Next(), y = b.Next(), z = c.Next();
        EXPECT_EQ(x, y);
        EXPECT_GE(x, -1.0);
        EXPECT_LT(x, 1.0);
        differs |= x != z;
    }
    EXPECT_TRUE(differs);
}

TEST(SoundSynth, FiltersPassTheirSideOfTheCutoff) {
    // Sends one second of a sine through a filter with its cutoff at 1000 Hz and returns the peak
    // that comes out.
    auto gainAt = [](OnePoleFilter::Mode mode, double hz) {
        OnePoleFilter f(mode);
        Oscillator osc(Waveform::Sine, 1);
        double peak = 0;
        for (int i = 0; i < 22050; ++i) {
            double v = f.Process(osc.Next(hz, 22050), 1000, 22050);
            // Only the second half counts, so the filter has settled and its start-up does not
            // raise the peak.
            if (i > 11025) peak = std::max(peak, std::fabs(v));
        }
        return peak;
    };
    EXPECT_GT(gainAt(OnePoleFilter::Mode::LowPass, 100), 0.95);
    // The limits are wide because a single pole is a gentle filter: in theory 8000 Hz still passes
    // a low-pass at 1000 Hz with about 0.12 of its strength.
    EXPECT_LT(gainAt(OnePoleFilter::Mode::LowPass, 8000), 0.25);
    EXPECT_LT(gainAt(OnePoleFilter::Mode::HighPass, 100), 0.15);
    EXPECT_GT(gainAt(OnePoleFilter::Mode::HighPass, 8000), 0.8);
}

TEST(SoundSynth, RepeatsAndLoopsPlaceSoundWhereTheyShould) {
    // At a rate of 1000 one sample is one millisecond, so the indexes below read as times.
    Synth synth(1000);
    // Three 10 ms blips 100 ms apart: energy at 0, 100 and 200 ms, silence between.
    SoundLayer blip{.wave = Waveform::Square, .gate = 0.01, .f0 = 100, .attack = 0, .release = 0, .repeats = 3, .interval = 0.1};
    std::vector<double> mix(300, 0.0);
    synth.Render(blip, mix, false);
    // Looks two samples into each blip, away from its very first sample.
    for (int at : {0, 100, 200}) EXPECT_NE(mix[static_cast<std::size_t>(at) + 2], 0.0) << at;
    for (int at : {50, 150, 250}) EXPECT_EQ(mix[static_cast<std::size_t>(at)], 0.0) << at;
    // In a loop a note that overruns the end comes back in at the start; in a one-shot it is cut.
    SoundLayer tail{.wave = Waveform::Square, .start = 0.28, .gate = 0.05, .f0 = 100, .attack = 0, .release = 0};
    std::vector<double> loop(300, 0.0), once(300, 0.0);
    // The note starts at sample 280 and lasts 50, so 30 samples go past the end of the 300. With
    // the loop flag set they land on samples 0 to 29, where index 12 is checked.
    synth.Render(tail, loop, true);
    synth.Render(tail, once, false);
    EXPECT_NE(loop[12], 0.0);
    EXPECT_EQ(once[12], 0.0);
    // Shows that the one-shot did play up to its end, so the silence at index 12 comes from the
    // cut and not from a missing note.
    EXPECT_NE(once[292], 0.0);
}

}  // namespace
