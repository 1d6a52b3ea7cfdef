/*
 * Checks that WAV bytes become 16-bit samples with the right format data, and that unusable bytes
 * give no clip and one logged error. Most inputs are built in memory with WavBuilder and handed to
 * AudioClip::FromWav along with a name that the error must quote. The last test goes through the
 * resource store instead, with real files in a temporary folder. Reading the errors empties the
 * log, so each check covers what was logged since the one before.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/device/DeviceTestSupport.h"
#include "platform/device/FileSystem.h"
#include "platform/audio/WavTestSupport.h"

namespace {

using audiotest::WavBuilder;
using namespace devicetest;
using platform::AudioClip;

class AudioClipTest : public QuietLogTest {};

TEST_F(AudioClipTest, ReadsEveryPlayableFormatWithItsLength) {
    struct Case {
        int bits, channels, rate, frames;
        double seconds;
    };
    // The length is frames divided by rate and does not depend on the channels: 66150 / 44100 is
    // 1.5 s in stereo too. The third row has a length that is not a round number, which would show
    // up rounding to milliseconds.
    const Case cases[] = {
        {8, 1, 8000, 4000, 0.5},
        {8, 2, 11025, 11025, 1.0},
        {16, 1, 22050, 5512, 5512.0 / 22050},
        {16, 2, 44100, 66150, 1.5},
        {16, 1, 7, 14, 2.0},  // any rate
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bit, " + std::to_string(c.channels) + " ch, " + std::to_string(c.rate) + " Hz");
        auto clip = AudioClip::FromWav(WavBuilder::Simple(c.bits, c.channels, c.rate, c.frames), "t");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->bitsPerSample, c.bits);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, c.rate);
        EXPECT_EQ(clip->frames(), static_cast<std::size_t>(c.frames));
        // Samples of all channels share one list, so the stereo row of 66150 frames holds 132300
        // values.
        EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(c.frames * c.channels));
        EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1e-12);
    }
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(AudioClipTest, SampleValuesAreWidenedToSixteenBitsInOrder) {
    auto eight = AudioClip::FromWav(WavBuilder().Fmt(2, 8000, 8).Data(8, {0, 128, 255, 64}).Build(), "eight");
    ASSERT_TRUE(eight);
    // Eight-bit WAV samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 255
    // gives 127 * 256 = 32512 and 64 gives -64 * 256 = -16384. The top value therefore stays short
    // of 32767.
    EXPECT_EQ(eight->samples, (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));

    auto sixteen = AudioClip::FromWav(WavBuilder().Fmt(1, 8000, 16).Data(16, {-32768, -1, 0, 1, 32767}).Build(), "sixteen");
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->samples, (std::vector<std::int16_t>{-32768, -1, 0, 1, 32767}));
}

TEST_F(AudioClipTest, ExtraChunksInAnyOrderAreSkipped) {
    std::vector<int> samples = {1, 2, 3, 4, 5, 6};
    // A list chunk first, an odd-sized chunk (with its pad byte) between, data before fmt, a
    // trailing chunk, and a RIFF size of zero as some streaming writers leave it.
    std::string file = WavBuilder()
                           .Chunk("LIST", std::string("INFOISFT\x05\0\0\0tool\0", 17))
                           .Chunk("odd ", "abc")
                           .Data(16, samples)
                           .Fmt(2, 16000, 16)
                           .Chunk("fact", std::string(4, '\0'))
                           .Build(0);
    auto clip = AudioClip::FromWav(file, "chunky");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    // Six samples over two channels. The data chunk came before the channel count was known, so
    // frames can only be worked out after both chunks are read.
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));

    // The extensible header names PCM in its sub-format.
    std::string ext = WavBuilder::FmtBody(0xFFFE, 1, 8000, 16);
    // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
    // sub-format. The sub-format begins with 1, the number that plain PCM has in the format field.
    WavBuilder::Put16(ext, 22);
    WavBuilder::Put16(ext, 16);
    WavBuilder::Put32(ext, 4);
    WavBuilder::Put16(ext, 1);
    // The length is passed because the text begins with a zero byte and would otherwise be taken
    // as empty.
    ext += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    auto extensible = AudioClip::FromWav(WavBuilder().Chunk("fmt ", ext).Data(16, {7, 8}).Build(), "ext");
    ASSERT_TRUE(extensible);
    EXPECT_EQ(extensible->frames(), 2u);
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(AudioClipTest, MalformedFilesAreRejectedWithAReason) {
    // 100 mono frames make 200 data bytes. The truncated case cuts 10 of them while the chunk
    // still claims 200, and the header case keeps only "RIFF" and two bytes of the size.
    std::string good = WavBuilder::Simple(16, 1, 8000, 100);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Each row breaks one thing, so that its reason is the one reported. In the block row the
    // header says 3 bytes per frame, where two 16-bit channels need 4.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 10), "truncated"},
        {"header only", good.substr(0, 6), "not a RIFF/WAVE"},
        {"text", "this is not a sound file at all", "not a RIFF/WAVE"},
        {"empty", "", "not a RIFF/WAVE"},
        {"no data", WavBuilder().Fmt(1, 8000, 16).Build(), "no 'data'"},
        {"no fmt", WavBuilder().Data(16, {1, 2}).Build(), "no 'fmt '"},
        {"short fmt", WavBuilder().Chunk("fmt ", std::string("\x01\x00\x01\x00", 4)).Data(16, {1}).Build(), "too short"},
        {"float", WavBuilder().Chunk("fmt ", WavBuilder::FmtBody(3, 1, 8000, 32)).Data(16, {1, 2}).Build(), "encoding 3"},
        {"24 bit", WavBuilder().Fmt(1, 8000, 24).Data(8, {1, 2, 3}).Build(), "24 bits"},
        {"six channels", WavBuilder().Fmt(6, 8000, 16).Data(16, {1, 2, 3, 4, 5, 6}).Build(), "channel count 6"},
        {"zero rate", WavBuilder().Fmt(1, 0, 16).Data(16, {1}).Build(), "sample rate"},
        {"bad block", WavBuilder().Chunk("fmt ", WavBuilder::FmtBody(1, 2, 8000, 16, 3)).Data(16, {1, 2}).Build(), "block"},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, c.name)) << c.name;
        auto errors = DrainErrors();
        // Exactly one error for each file, asserted so that errors[0] below exists.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(std::string("'") + c.name + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

TEST_F(AudioClipTest, ResourceStoreLoadsWavFiles) {
    TempFolder root;
    // The root is shared by the whole process, so it is kept here and put back at the end.
    std::string oldRoot = platform::Resources::Root();
    platform::Resources::SetRoot(root.path());
    ASSERT_TRUE(platform::FileSystem::WriteText(root.File("Sounds/hit.wav"), WavBuilder::Simple(16, 1, 8000, 2000)));
    // RIFF and WAVE stand in their right places, but the four bytes after them are too few for an
    // eight-byte chunk header.
    ASSERT_TRUE(platform::FileSystem::WriteText(root.File("Sounds/broken.wav"), "RIFF....WAVEjunk"));

    // Asked for without ".wav"; the clip keeps this same path. 2000 frames at 8000 Hz last 0.25 s.
    auto hit = platform::Resources::Load<AudioClip>("Sounds/hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->path, "Sounds/hit");
    EXPECT_FLOAT_EQ(hit->length(), 0.25f);
    EXPECT_TRUE(DrainErrors().empty());

    EXPECT_FALSE(platform::Resources::Load<AudioClip>("Sounds/broken"));
    EXPECT_TRUE(AnyContains(DrainErrors(), "Sounds/broken"));
    platform::Resources::SetRoot(oldRoot);
}

}  // namespace
