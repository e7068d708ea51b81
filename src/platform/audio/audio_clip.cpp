/*
 * Finds a clip's file and works out its channels, rate and length without decoding any samples.
 * readAudioClip picks the parser from the first four bytes, not from the extension, and passes it
 * an AudioClip that already has its name and file. Each parser fills in the rest, or sets the
 * error text and returns nothing.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace quillo {

namespace {

// Assembles the value by shifts, so the host's byte order does not matter: bytes 44 AC 00 00 give
// 44100.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint64_t le64(const unsigned char* p) { return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32; }

std::optional<AudioClip> readWav(AudioClip clip, std::ifstream& in, std::uintmax_t fileSize, std::string& error) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // Stays zero until a fmt chunk has been accepted, so it also serves as the "fmt seen" flag
    // below.
    std::uint16_t blockAlign = 0;
    // Position in the file, kept by hand past the 12 bytes just read; it must move along with
    // every read and seek in the loop.
    std::uintmax_t offset = 12;
    for (;;) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) {
            error = blockAlign ? "no data chunk" : "no fmt chunk";
            return std::nullopt;
        }
        offset += 8;
        std::uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            std::uint16_t format = le16(fmt);
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "unsupported sample format " + std::to_string(format);
                return std::nullopt;
            }
            clip.channels = le16(fmt + 2);
            clip.sampleRate = static_cast<int>(le32(fmt + 4));
            blockAlign = le16(fmt + 12);
            // The length calculation divides by the frame size and the rate, so neither may be
            // zero. A rate too large for int turns negative and is refused here as well.
            if (clip.channels <= 0 || clip.sampleRate <= 0 || blockAlign == 0) {
                error = "fmt chunk gives no channels, rate or frame size";
                return std::nullopt;
            }
            // Sixteen bytes of the chunk are already read, and chunks of odd size are followed by
            // a padding byte. A size of 18 skips 2 bytes, a size of 19 skips 4.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!blockAlign) {
                error = "data chunk before the fmt chunk";
                return std::nullopt;
            }
            // A file cut short holds only what is there.
            std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize > offset ? fileSize - offset : 0);
            // The integer division drops an incomplete last frame. With 4-byte frames at 44100 Hz,
            // 176400 bytes make 44100 frames, which is 1 second.
            clip.length = static_cast<double>(bytes / blockAlign) / clip.sampleRate;
            return clip;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        offset += size + (size & 1);
        // Seeking past the end need not fail by itself; without this check an oversized chunk
        // would be reported as a missing one.
        if (offset > fileSize) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
    }
}

// Ogg pages: the first packet is the Vorbis identification header (channels, rate); the last
// page's granule position is the number of samples per channel.
std::optional<AudioClip> readOgg(AudioClip clip, std::ifstream& in, std::string& error) {
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::int64_t lastGranule = -1;
    size_t pos = 0;
    bool first = true;
    while (pos + 27 <= bytes.size()) {
        const unsigned char* page = bytes.data() + pos;
        if (std::memcmp(page, "OggS", 4) != 0) {
            error = "broken Ogg page at byte " + std::to_string(pos);
            return std::nullopt;
        }
        // A page is 27 fixed bytes, a table of this many entries, and a body as long as the
        // entries' sum. One entry of 30 makes a page of 27 + 1 + 30 = 58 bytes.
        size_t segments = page[26];
        if (pos + 27 + segments > bytes.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        const unsigned char* data = page + 27 + segments;
        // A page cut short ends the scan, and the length then comes from the complete pages before
        // it.
        if (pos + 27 + segments + body > bytes.size()) break;
        if (first) {
            // Sixteen bytes reach just to the end of the rate field, which occupies bytes 12 to
            // 15.
            if (body < 16 || data[0] != 1 || std::memcmp(data + 1, "vorbis", 6) != 0) {
                error = "not an Ogg Vorbis stream";
                return std::nullopt;
            }
            clip.channels = data[11];
            clip.sampleRate = static_cast<int>(le32(data + 12));
            first = false;
        }
        auto granule = static_cast<std::int64_t>(le64(page + 6));
        // A granule of -1 marks a page on which no packet ends; it must not replace the last real
        // position.
        if (granule >= 0) lastGranule = granule;
        pos += 27 + segments + body;
    }
    if (first) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    if (clip.channels <= 0 || clip.sampleRate <= 0) {
        error = "Vorbis header gives no channels or rate";
        return std::nullopt;
    }
    // A last granule of 88200 at 44100 Hz gives 2 seconds; with no positive granule the length is
    // 0.
    clip.length = lastGranule > 0 ? static_cast<double>(lastGranule) / clip.sampleRate : 0;
    return clip;
}

}  // namespace

std::optional<std::filesystem::path> findClipFile(const std::filesystem::path& assetsDir, const std::string& name) {
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = assetsDir / "sound" / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<AudioClip> readAudioClip(const std::string& name, const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        error = "cannot be opened";
        return std::nullopt;
    }
    AudioClip clip;
    clip.name = name;
    clip.file = file;
    // Zeroed so that a file shorter than four bytes matches neither signature.
    char magic[4] = {};
    in.read(magic, 4);
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return readWav(std::move(clip), in, size, error);
    if (std::memcmp(magic, "OggS", 4) == 0) return readOgg(std::move(clip), in, error);
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

}  // namespace quillo
