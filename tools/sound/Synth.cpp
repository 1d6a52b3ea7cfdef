/*
 * Builds a clip by adding its layers into one buffer of doubles, then shaping and quantising that
 * buffer. RenderClip sizes the buffer, Render expands a layer into its repeats, and RenderOnce
 * runs the oscillator, filters, drive and envelope for one of them. Oscillators and filters are
 * local to RenderOnce, so no signal state carries over between repeats or layers.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/Envelope.h"
#include "tools/sound/OnePoleFilter.h"
#include "tools/sound/Oscillator.h"

namespace stackfront::tools {

namespace {
const double kTwoPi = 6.28318530717958647692;
}

std::size_t Synth::SampleCount(double seconds) const {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate_));
}

void Synth::Render(const SoundLayer& layer, std::vector<double>& mix, bool wrap) const {
    double pitch = 1, gain = 1;
    for (int r = 0; r < std::max(1, layer.repeats); ++r) {
        // The factors compound: a repeatGain of 0.5 plays the repeats at 1, 0.5 and 0.25. Changing
        // the seed gives noise repeats different samples.
        RenderOnce(layer, layer.start + r * layer.interval, pitch, gain, layer.seed + static_cast<std::uint32_t>(r), mix, wrap);
        pitch *= layer.repeatPitch;
        gain *= layer.repeatGain;
    }
}

void Synth::RenderOnce(const SoundLayer& layer, double start, double pitchScale, double gainScale, std::uint32_t seed,
                       std::vector<double>& mix, bool wrap) const {
    // The wrap below divides by the buffer size, so an empty mix must leave here.
    if (mix.empty()) return;
    const double rate = rate_;
    Envelope env(layer.attack, layer.decay, layer.sustain, layer.release, layer.gate);
    Oscillator osc(layer.wave, seed, layer.pulseWidth);
    Oscillator modulator(Waveform::Sine, seed);
    OnePoleFilter low(OnePoleFilter::Mode::LowPass), low2(OnePoleFilter::Mode::LowPass), high(OnePoleFilter::Mode::HighPass);

    const double length = env.Length();
    const std::size_t count = static_cast<std::size_t>(std::ceil(length * rate));
    const long long first = std::llround(start * rate);
    // The tiny floor keeps a zero gate from making the sweep position 0 / 0.
    const double sweepTime = layer.sweep > 0 ? layer.sweep : std::max(layer.gate, 1e-6);
    const double lowEnd = layer.lowpassEnd > 0 ? layer.lowpassEnd : layer.lowpass;
    // Scales the tanh curve so that an input of 1 still comes out as 1. With drive 0.6 both sides
    // are tanh(1.6), about 0.92.
    const double driveNorm = layer.drive > 0 ? std::tanh(1.0 + layer.drive) : 1.0;
    // ln 3 over the decay time makes the exponential reach exactly one third at t = fmDecay.
    const double fmFall = layer.fmDecay > 0 ? std::log(3.0) / layer.fmDecay : 0.0;

    for (std::size_t i = 0; i < count; ++i) {
        long long at = first + static_cast<long long>(i);
        const long long size = static_cast<long long>(mix.size());
        // The second modulo handles negative positions, where % keeps the sign: with size 100, -3
        // becomes 97 and 250 becomes 50.
        if (wrap) at = ((at % size) + size) % size;
        else if (at < 0) continue;
        else if (at >= size) break;

        const double t = static_cast<double>(i) / rate;
        double f = 0;
        // With f0 at 0 the frequency stays 0 and the sweep, which divides by f0, is skipped.
        if (layer.f0 > 0) {
            f = layer.f0;
            // Equal times give equal pitch ratios: halfway from 170 Hz to 45 Hz is about 87 Hz,
            // not 107.5. The min holds the final pitch once the sweep is over.
            if (layer.f1 > 0) f *= std::pow(layer.f1 / layer.f0, std::min(t / sweepTime, 1.0));
            f *= pitchScale;
            if (layer.vibratoHz > 0 && layer.vibratoCents != 0)
                f *= std::pow(2.0, layer.vibratoCents / 1200.0 * std::sin(kTwoPi * layer.vibratoHz * t));
        }
        double offset = 0;
        if (layer.fmRatio > 0 && layer.fmIndex != 0) {
            double index = layer.fmIndex * (fmFall > 0 ? std::exp(-fmFall * t) : 1.0);
            offset = index * modulator.Next(f * layer.fmRatio, rate);
        }
        double x = osc.Next(f, rate, offset);
        if (layer.lowpass > 0) {
            double u = length > 0 ? std::min(t / length, 1.0) : 0.0;
            // The cutoff glides exponentially over gate plus release, unlike the pitch sweep,
            // which has its own time.
            double cutoff = layer.lowpass * std::pow(lowEnd / layer.lowpass, u);
            x = low.Process(x, cutoff, rate);
            // The second stage needs its own filter object because each one carries its running
            // state from sample to sample.
            if (layer.lowpassPoles >= 2) x = low2.Process(x, cutoff, rate);
        }
        if (layer.highpass > 0) x = high.Process(x, layer.highpass, rate);
        if (layer.drive > 0) x = std::tanh(x * (1.0 + layer.drive)) / driveNorm;

        // The envelope comes after the drive, so the amount of saturation does not change as the
        // note fades.
        double amp = env.At(t) * layer.gain * gainScale;
        // Tremolo can only lower the level: depth 0.4 swings the factor between 0.6 and 1.
        if (layer.tremoloHz > 0 && layer.tremoloDepth > 0)
            amp *= 1.0 - layer.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * layer.tremoloHz * t));
        mix[static_cast<std::size_t>(at)] += x * amp;
    }
}

std::vector<std::int16_t> Synth::RenderClip(const SoundClip& clip) const {
    std::vector<double> mix(SampleCount(clip.seconds), 0.0);
    for (const auto& layer : clip.layers) Render(layer, mix, clip.loop);
    if (!clip.loop) {
        FadeIn(mix, SampleCount(0.001));
        FadeOut(mix, SampleCount(0.006));
    }
    // Normalising after the fades means the peak is measured on the faded samples, so the final
    // clip reaches the requested level.
    Normalise(mix, clip.peakDb);
    return ToPcm16(mix);
}

double Synth::Peak(const std::vector<double>& mix) {
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    return peak;
}

void Synth::Normalise(std::vector<double>& mix, double peakDb) {
    double peak = Peak(mix);
    // A silent mix has no peak to scale by and stays silent.
    if (peak <= 0) return;
    // Positive targets are capped at 0 dB, which keeps the result within full scale. A target of
    // -1 dB gives a peak of about 0.891.
    double scale = std::pow(10.0, std::min(peakDb, 0.0) / 20.0) / peak;
    for (double& v : mix) v *= scale;
}

void Synth::FadeIn(std::vector<double>& mix, std::size_t samples) {
    samples = std::min(samples, mix.size());
    for (std::size_t i = 0; i < samples; ++i) mix[i] *= static_cast<double>(i) / static_cast<double>(samples);
}

void Synth::FadeOut(std::vector<double>& mix, std::size_t samples) {
    samples = std::min(samples, mix.size());
    // Indexing from the end makes the last sample exactly 0, with the gain rising toward the
    // middle.
    for (std::size_t i = 0; i < samples; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(samples);
}

std::vector<std::int16_t> Synth::ToPcm16(const std::vector<double>& mix) {
    std::vector<std::int16_t> out(mix.size());
    // Scaling by 32767 on both sides maps -1 to -32767, so -32768 is not produced.
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return out;
}

}  // namespace stackfront::tools
