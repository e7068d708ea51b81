/*
 * Builds a complete WAV image in memory, then puts it on disk in one step. encodeWav writes a
 * 44-byte header and the interleaved samples through the little-endian put helpers.
 * writeFileAtomically takes any bytes, fills a ".part" file and renames it over the target,
 * reporting failure as text.
 */
#include "sound/wav.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace quillo::sound {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The array type admits only four-character literals; their terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Clamping comes before the cast, since casting an out-of-range double is undefined. 0.5 scales to
// 16383.5 and rounds to 16384; a NaN comes out as 32767, because fmin returns its other argument.
std::int16_t toPcm(float sample) {
    const double scaled = std::round(static_cast<double>(sample) * 32767.0);
    return static_cast<std::int16_t>(std::fmax(-32767.0, std::fmin(32767.0, scaled)));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Audio& audio) {
    const auto channels = static_cast<std::uint32_t>(audio.channelCount());
    const auto frames = static_cast<std::uint32_t>(audio.frames());
    const std::uint32_t blockAlign = channels * 2;
    const std::uint32_t dataBytes = frames * blockAlign;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(audio.sampleRate));
    put32(out, static_cast<std::uint32_t>(audio.sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < channels; ++c)
            put16(out, static_cast<std::uint16_t>(toPcm(audio.channels[c][f])));
    return out;
}

std::string writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Staying in the target's folder keeps the rename within one file system.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot create " + temporary + ": " + std::strerror(errno);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out buffered write errors while they can still be checked; the stream
        // then closes at the end of this scope, before the rename.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // A separate code keeps a failed clean-up from replacing the rename error in the message.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot replace " + path + ": " + error.message();
    }
    return {};
}

}  // namespace quillo::sound
