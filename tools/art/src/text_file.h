// Whole-file reads and atomic writes for the art tool; failures name the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillo::art {

std::string readTextFile(const std::filesystem::path& file);

// Writes through a temporary file in the same folder, so a reader never sees half a file.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace quillo::art
