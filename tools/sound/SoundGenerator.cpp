/*
 * Gathers the clip descriptions, checks them one at a time, renders those that pass and writes
 * them as WAV files. A bad description or failed write turns the result false, but the loop
 * carries on with the remaining clips. The set of names lives for one Generate call, so duplicates
 * are found within a list and not between calls.
 */
#include "tools/sound/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/Log.h"
#include "tools/sound/EffectClips.h"
#include "tools/sound/Synth.h"
#include "tools/sound/ThemeComposer.h"
#include "tools/sound/WavFile.h"

namespace stackfront::tools {

std::vector<SoundClip> SoundGenerator::Clips() {
    std::vector<SoundClip> clips = EffectClips();
    clips.push_back(ThemeComposer::Compose());
    return clips;
}

std::vector<std::int16_t> SoundGenerator::Render(const SoundClip& clip) { return Synth(kSampleRate).RenderClip(clip); }

namespace {

// A description that cannot give a sensible clip is reported rather than written silently.
bool Check(const SoundClip& clip, std::set<std::string>& names) {
    bool ok = true;
    // insert records the name even when a later check fails, so a second clip with that name is
    // still reported as a duplicate.
    if (clip.name.empty() || !names.insert(clip.name).second) {
        platform::Log::Error("sound: clip name '" + clip.name + "' is empty or used twice");
        ok = false;
    }
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(clip.seconds > 0) || clip.layers.empty()) {
        platform::Log::Error("sound: clip '" + clip.name + "' needs a length and at least one layer");
        ok = false;
    }
    for (std::size_t i = 0; i < clip.layers.size(); ++i) {
        const auto& l = clip.layers[i];
        // A looping clip is exempt because its late layers wrap back to the start.
        if (!clip.loop && l.start >= clip.seconds) {
            platform::Log::Error("sound: clip '" + clip.name + "' layer " + std::to_string(i) + " starts after the clip ends");
            ok = false;
        }
        if (l.repeats < 1 || l.gate < 0 || l.f0 < 0 || l.f1 < 0) {
            platform::Log::Error("sound: clip '" + clip.name + "' layer " + std::to_string(i) +
                                 " has a negative time or pitch or no repeats");
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool SoundGenerator::Generate(const std::string& resourceRoot, std::vector<Written>* written) {
    return Generate(resourceRoot, Clips(), written);
}

bool SoundGenerator::Generate(const std::string& resourceRoot, const std::vector<SoundClip>& clips, std::vector<Written>* written) {
    const std::filesystem::path folder = std::filesystem::path(resourceRoot) / "Audio";
    std::set<std::string> names;
    bool ok = true;
    for (const auto& clip : clips) {
        if (!Check(clip, names)) {
            ok = false;
            continue;
        }
        std::vector<std::int16_t> samples = Render(clip);
        if (!WavFile::Write((folder / (clip.name + ".wav")).string(), samples, kSampleRate)) ok = false;
        if (written) {
            int peak = 0;
            // Widening to int before abs matters because 32768 does not fit in 16 bits.
            for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Silence gets -1000 since log10(0) has no finite value. A peak of 16384 gives about
            // -6 dB.
            double db = peak > 0 ? 20.0 * std::log10(peak / 32767.0) : -1000.0;
            written->push_back({clip.name, samples.size(), db});
        }
    }
    return ok;
}

}  // namespace stackfront::tools
