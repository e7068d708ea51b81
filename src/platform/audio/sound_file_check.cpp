/*
 * Walks the container structure of a sound file and returns the first fault as text, or an empty
 * string. The file is read whole into memory and its extension picks the walker: RIFF chunks for
 * WAV, pages with checksums for Ogg. Samples are not decoded, so a pass speaks for the structure
 * alone.
 */
#include "platform/audio/sound_file_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quillo {

namespace {

// The top byte is made unsigned before its shift, since 0xFF << 24 does not fit an int. Reading
// byte by byte keeps alignment and host byte order out of it.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::string wavFault(std::string_view text) {
    auto bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    // The RIFF size leaves out the first 8 bytes, so a 1044-byte file must state 1036. The check
    // above guarantees at least 12 bytes, so the subtraction cannot wrap.
    if (le32(bytes + 4) != size - 8) return "cut short or padded: the RIFF header gives " + std::to_string(le32(bytes + 4) + 8ull) +
                                            " bytes, the file has " + std::to_string(size);
    size_t pos = 12;
    std::uint16_t blockAlign = 0;
    bool data = false;
    while (pos + 8 <= size) {
        const unsigned char* head = bytes + pos;
        // Held in 64 bits so that a huge stated length cannot wrap the bounds check that follows.
        const std::uint64_t length = le32(head + 4);
        if (pos + 8 + length > size) return "chunk at byte " + std::to_string(pos) + " runs past the end of the file";
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16) return "fmt chunk too short";
            const unsigned char* f = head + 8;
            const std::uint16_t format = le16(f), channels = le16(f + 2), bits = le16(f + 14);
            const std::uint32_t rate = le32(f + 4);
            blockAlign = le16(f + 12);
            if (format != 1 && format != 3 && format != 0xFFFE) return "not PCM or float samples";
            if (channels < 1 || channels > 8 || rate < 4000 || rate > 384000 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                blockAlign != channels * (bits / 8))
                return "fmt chunk gives no usable channels, rate or sample size";
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Zero means no fmt chunk has come yet: one that passed has at least 1 channel of 8
            // bits, so its block is at least 1 byte. Stereo at 16 bits gives 4.
            if (!blockAlign) return "data chunk before the fmt chunk";
            if (length == 0 || length % blockAlign != 0) return "data chunk holds no whole sample frames";
            data = true;
        }
        // Chunks are padded to an even length, so 5 bytes of content move on by 8 + 5 + 1 = 14. If
        // the last pad byte is absent, pos ends past size and the loop simply stops.
        pos += 8 + length + (length & 1);
    }
    if (!data) return "no data chunk";
    return "";
}

// The Ogg checksum takes the high bit first, starts at zero and has no final inversion, so zlib's
// crc32 cannot replace it.
std::uint32_t oggCrc(const unsigned char* p, size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

std::string oggFault(std::string_view text) {
    std::string copy(text);  // checksums are taken with the checksum field zeroed
    auto bytes = reinterpret_cast<unsigned char*>(copy.data());
    const size_t size = copy.size();
    size_t pos = 0;
    bool ended = false;
    int pages = 0;
    while (pos < size) {
        if (ended) return "data after the end of the stream at byte " + std::to_string(pos);
        if (pos + 27 > size || std::memcmp(bytes + pos, "OggS", 4) != 0 || bytes[pos + 4] != 0)
            return "broken Ogg page at byte " + std::to_string(pos);
        unsigned char* page = bytes + pos;
        // Byte 26 counts the entries of the segment table, whose sum is the body size. Two entries
        // of 255 and 10 make a page of 27 + 2 + 265 = 294 bytes.
        const size_t segments = page[26];
        if (pos + 27 + segments > size) return "Ogg page at byte " + std::to_string(pos) + " is cut short";
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        const size_t length = 27 + segments + body;
        if (pos + length > size) return "Ogg page at byte " + std::to_string(pos) + " is cut short";
        // The first page must open with the Vorbis identification packet: type byte 1, then the
        // name. The body size is tested first so that these 7 bytes are known to be there.
        if (pages == 0 && (body < 7 || page[27 + segments] != 1 || std::memcmp(page + 28 + segments, "vorbis", 6) != 0))
            return "not an Ogg Vorbis stream";
        const std::uint32_t stored = le32(page + 22);
        std::memset(page + 22, 0, 4);
        if (oggCrc(page, length) != stored) return "Ogg page at byte " + std::to_string(pos) + " is corrupt (checksum)";
        // Flag 0x04 marks the last page of a stream; bytes after it, even a second stream, are
        // reported at the top of the loop.
        ended = (page[5] & 0x04) != 0;
        pos += length;
        ++pages;
    }
    // Empty input lands here too, as the loop never runs.
    if (!ended) return "the Ogg stream is cut short (no last page)";
    return "";
}

}  // namespace

std::string soundBytesFault(std::string_view bytes, bool ogg) { return ogg ? oggFault(bytes) : wavFault(bytes); }

std::string soundFileFault(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + file.string();
    std::stringstream buffer;
    buffer << in.rdbuf();
    return soundBytesFault(buffer.str(), file.extension() == ".ogg");
}

}  // namespace quillo
