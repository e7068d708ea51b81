// 16-bit PCM WAV: encoding a mastered clip and writing it so that a reader never sees a
// half-written file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/audio.h"

namespace quillo::sound {

// Samples are rounded to 16 bits and held within [-32767, 32767].
std::vector<std::uint8_t> encodeWav(const Audio& audio);

// Writes beside the target and renames over it; on failure the target is untouched and
// the message says why. Returns an empty string on success.
std::string writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quillo::sound
