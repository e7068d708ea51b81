/*
 * Pins down the bytes of an encoded WAV and the way a file is put on disk. The header and samples
 * are read back with small helpers of its own instead of the shared decoder, so a wrong field is
 * named by its position. The file tests work in a temporary folder and look at what is left there
 * after a write that succeeds and one that fails.
 */
#include "sound/wav.h"

#include <gtest/gtest.h>

#include <cstring>

#include "temp_folder.h"

namespace quillo::sound {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened before shifting, because 128 or more moved up by 24 bits would
    // overflow a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

// One audio shape for the header test; the expected sizes and rates are all derived from these
// three numbers.
struct HeaderCase {
    int channels;
    std::size_t frames;
    int sampleRate;
};

class WavHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeader, FieldsAndSizesMatchTheAudio) {
    const HeaderCase c = GetParam();
    Audio audio(c.channels, c.frames);
    audio.sampleRate = c.sampleRate;
    const auto bytes = encodeWav(audio);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.frames * c.channels * 2);
    ASSERT_EQ(bytes.size(), 44u + dataBytes);
    EXPECT_EQ(tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes of the 44, hence 36.
    EXPECT_EQ(read32(bytes, 4), 36u + dataBytes);
    EXPECT_EQ(tag(bytes, 8), "WAVE");
    EXPECT_EQ(tag(bytes, 12), "fmt ");
    EXPECT_EQ(read32(bytes, 16), 16u);
    EXPECT_EQ(read16(bytes, 20), 1u);  // PCM
    EXPECT_EQ(read16(bytes, 22), c.channels);
    EXPECT_EQ(read32(bytes, 24), static_cast<std::uint32_t>(c.sampleRate));
    // Bytes a second: stereo at 22050 Hz gives 22050 * 2 * 2 = 88200.
    EXPECT_EQ(read32(bytes, 28), static_cast<std::uint32_t>(c.sampleRate * c.channels * 2));
    EXPECT_EQ(read16(bytes, 32), c.channels * 2);
    EXPECT_EQ(read16(bytes, 34), 16u);
    EXPECT_EQ(tag(bytes, 36), "data");
    EXPECT_EQ(read32(bytes, 40), dataBytes);
}

// The case with no frames must still give a complete header, 44 bytes with a data size of 0.
INSTANTIATE_TEST_SUITE_P(Layouts, WavHeader,
                         ::testing::Values(HeaderCase{1, 0, 44100}, HeaderCase{1, 3, 44100},
                                           HeaderCase{2, 1000, 44100}, HeaderCase{2, 7, 22050}));

TEST(WavSamples, AreInterleavedLittleEndianRoundedAndHeldInRange) {
    Audio audio(2, 3);
    audio.channels[0] = {0.5f, -1.0f, 2.0f};
    audio.channels[1] = {-0.25f, 1.0f, -3.0f};
    const auto bytes = encodeWav(audio);
    // 0.5 * 32767 = 16383.5 rounds to 16384, and -0.25 gives -8191.75, so -8192. Values beyond 1
    // are held at 32767 or -32767.
    const std::int16_t expected[] = {16384, -8192, -32767, 32767, 32767, -32767};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(read16(bytes, 44 + 2 * i)), expected[i]) << "sample " << i;
}

TEST(WavFile, ReplacesTheTargetWholeAndLeavesNoTemporary) {
    testing::TempFolder folder;
    const auto target = folder.path() / "clip.wav";
    // Longer than the new content, so overwriting in place without cutting the file would leave a
    // visible tail.
    folder.write("clip.wav", "an older, longer file that must go entirely");
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(writeFileAtomically(target.string(), bytes), "");
    EXPECT_EQ(testing::readFile(target), std::string("\x01\x02\x03", 3));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST(WavFile, FailureIsReportedAndCreatesNothing) {
    testing::TempFolder folder;
    // The parent folder does not exist, and the writer must report that rather than create it.
    const auto target = folder.path() / "missing-folder" / "clip.wav";
    const std::string message = writeFileAtomically(target.string(), {1, 2, 3});
    EXPECT_NE(message.find("cannot create"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
}

}  // namespace
}  // namespace quillo::sound
