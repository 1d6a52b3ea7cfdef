/*
 * Decodes a WAVE image held in memory into signed 16-bit samples. Read first walks the chunks and
 * just remembers where the format and the sample data lie, so either may come first. It then
 * validates every format field before it touches the clip, which therefore stays unchanged when
 * the result is false.
 */
#include "platform/audio/WavReader.h"

#include <cstring>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

// Builds the value byte by byte, lowest first, so neither host byte order nor alignment matters.
// The widening comes before the shift because a byte of 0x80 or more shifted by 24 would not fit
// an int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool WavReader::Read(const std::uint8_t* data, std::size_t size, AudioClip& clip, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // The size in the RIFF header is often wrong in files written by streaming tools, so the
    // chunk walk is bounded by the real file size instead.
    const std::uint8_t* fmt = nullptr;
    std::uint32_t fmtSize = 0;
    const std::uint8_t* samples = nullptr;
    std::uint32_t sampleBytes = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* id = data + pos;
        std::uint32_t chunkSize = U32(data + pos + 4);
        std::size_t body = pos + 8;
        // The loop condition keeps body at or below size, so this subtraction cannot wrap; adding
        // chunkSize to body instead could overflow where size_t has 32 bits.
        if (chunkSize > size - body) {
            error = std::string("chunk '") + std::string(reinterpret_cast<const char*>(id), 4) + "' is cut short (the file is truncated)";
            return false;
        }
        if (!fmt && std::memcmp(id, "fmt ", 4) == 0) {
            fmt = data + body;
            fmtSize = chunkSize;
        } else if (!samples && std::memcmp(id, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = chunkSize;
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!fmt) {
        error = "no 'fmt ' chunk";
        return false;
    }
    // The fields read below reach up to byte 16 of the chunk.
    if (fmtSize < 16) {
        error = "the 'fmt ' chunk is too short";
        return false;
    }
    if (!samples) {
        error = "no 'data' chunk";
        return false;
    }
    std::uint16_t format = U16(fmt);
    std::uint16_t channels = U16(fmt + 2);
    std::uint32_t rate = U32(fmt + 4);
    std::uint16_t blockAlign = U16(fmt + 12);
    std::uint16_t bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format identifier.
        if (fmtSize < 40) {
            error = "the extensible 'fmt ' chunk is too short";
            return false;
        }
        format = U16(fmt + 24);
    }
    if (format != kFormatPcm) {
        error = "unsupported encoding " + std::to_string(format) + " (only PCM is played)";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
        return false;
    }
    if (bits != 8 && bits != 16) {
        error = "unsupported sample size " + std::to_string(bits) + " bits (8 or 16 only)";
        return false;
    }
    if (rate == 0 || rate > 1000000) {
        error = "bad sample rate " + std::to_string(rate);
        return false;
    }
    // Besides catching contradictory headers, this guarantees a divisor of at least 1 for the
    // frame count. 16-bit stereo must give 2 * 16 / 8 = 4.
    if (blockAlign != channels * bits / 8) {
        error = "inconsistent block size " + std::to_string(blockAlign);
        return false;
    }
    // A trailing partial frame carries no sound: it is dropped.
    std::size_t frames = sampleBytes / blockAlign;
    // With 4-byte stereo frames, 10 data bytes give 2 frames and 4 interleaved samples; the last 2
    // bytes are left out. An empty data chunk succeeds with no samples.
    std::size_t count = frames * channels;
    clip.channels = channels;
    clip.frequency = static_cast<int>(rate);
    clip.bitsPerSample = bits;
    clip.samples.resize(count);
    if (bits == 8) {
        // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>((static_cast<int>(samples[i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>(U16(samples + 2 * i));
    }
    return true;
}

}  // namespace platform
