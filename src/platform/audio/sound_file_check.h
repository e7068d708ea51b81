// Checks that a sound file is whole, beyond the header the clip catalogue reads: a WAV's
// chunks and samples all present, an Ogg stream's pages all intact (checksums) and ended.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillo {

// "" when the file is sound; otherwise why not.
std::string soundFileFault(const std::filesystem::path& file);
std::string soundBytesFault(std::string_view bytes, bool ogg);

}  // namespace quillo
