// Reads back the 16-bit PCM WAV files the tool writes (44-byte header), for the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sound/audio.h"

namespace quillo::sound::testing {

// Gives nothing unless the layout is the expected one: data chunk at byte 36, 16-bit samples, and
// a file exactly as long as its header says.
inline std::optional<Audio> decodeWav(const std::string& bytes) {
    const auto u8 = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(u8(at) | (u8(at + 1) << 8)); };
    const auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // The length is tested first, so the header reads that follow stay inside the string.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(36, 4, "data") != 0) return std::nullopt;
    const std::uint32_t channels = u16(22);
    const std::uint32_t dataBytes = u32(40);
    // Ruling out zero channels here also protects the division that finds the frame count.
    if (channels == 0 || u16(34) != 16 || bytes.size() != 44 + dataBytes) return std::nullopt;
    Audio audio(static_cast<int>(channels), dataBytes / (2 * channels));
    audio.sampleRate = static_cast<int>(u32(24));
    // Samples are stored frame by frame: in stereo, frame 3 of channel 1 starts at byte 44 + 2 * 7
    // = 58.
    for (std::size_t f = 0; f < audio.frames(); ++f)
        for (std::size_t c = 0; c < channels; ++c)
            audio.channels[c][f] = static_cast<float>(static_cast<std::int16_t>(u16(44 + 2 * (f * channels + c)))) / 32767.0f;
    return audio;
}

}  // namespace quillo::sound::testing
