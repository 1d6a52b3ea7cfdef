/*
 * Puts together RIFF/WAVE files in memory for the audio tests. Chunks are gathered in the order
 * they are added, and Build puts the file header in front, so a test can leave chunks out, reorder
 * them or give them wrong contents. Nothing is checked here.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audiotest {

// Builds WAV files byte by byte, so tests can make good ones and break them on purpose.
class WavBuilder {
public:
    // Low byte first, as WAV wants on any machine: 0x1234 becomes 34 12.
    static void Put16(std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    }

    WavBuilder& Chunk(const char id[4], const std::string& body) {
        chunks_.append(id, 4);
        Put32(chunks_, static_cast<std::uint32_t>(body.size()));
        chunks_ += body;
        // Chunks start on even offsets. The pad byte is not counted in the size: a body of 3 bytes
        // is stored as 4 with size 3.
        if (body.size() & 1) chunks_ += '\0';
        return *this;
    }
    static std::string FmtBody(int format, int channels, int rate, int bits, int blockAlign = -1) {
        // A negative value means the matching block size, such as 2 * 16 / 8 = 4 for 16-bit
        // stereo. Other values are written as given, and the byte rate follows them.
        if (blockAlign < 0) blockAlign = channels * bits / 8;
        std::string b;
        Put16(b, static_cast<std::uint16_t>(format));
        Put16(b, static_cast<std::uint16_t>(channels));
        Put32(b, static_cast<std::uint32_t>(rate));
        Put32(b, static_cast<std::uint32_t>(rate * blockAlign));
        Put16(b, static_cast<std::uint16_t>(blockAlign));
        Put16(b, static_cast<std::uint16_t>(bits));
        return b;
    }
    WavBuilder& Fmt(int channels, int rate, int bits) { return Chunk("fmt ", FmtBody(1, channels, rate, bits)); }
    // Samples as numbers: 0..255 for 8-bit files, -32768..32767 for 16-bit ones.
    static std::string SampleBytes(int bits, const std::vector<int>& samples) {
        std::string b;
        for (int v : samples) {
            if (bits == 8) b += static_cast<char>(v & 0xff);
            else Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
        return b;
    }
    WavBuilder& Data(int bits, const std::vector<int>& samples) { return Chunk("data", SampleBytes(bits, samples)); }

    std::string Build(long riffSize = -1) const {
        std::string out = "RIFF";
        // The size counts "WAVE" and the chunks but not the first 8 bytes. Zero is written as
        // given; only a negative argument asks for the real size.
        Put32(out, static_cast<std::uint32_t>(riffSize >= 0 ? riffSize : static_cast<long>(chunks_.size() + 4)));
        out += "WAVE";
        return out + chunks_;
    }

    // A plain file of `frames` frames of silence.
    static std::string Simple(int bits, int channels, int rate, int frames) {
        // Silence is 128 in unsigned 8-bit samples and 0 in signed 16-bit ones.
        std::vector<int> samples(static_cast<std::size_t>(frames * channels), bits == 8 ? 128 : 0);
        return WavBuilder().Fmt(channels, rate, bits).Data(bits, samples).Build();
    }

private:
    std::string chunks_;
};

}  // namespace audiotest
