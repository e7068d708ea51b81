/*
 * Reads and writes whole files in binary mode, so line ends and PNG bytes pass through unchanged.
 */
#include "text_file.h"

#include "art_error.h"

#include <fstream>
#include <sstream>

namespace quillo::art {

std::string readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temp = file;
    // Appended to the full name, as in "a.png.part", so a.png and a.json get separate temporary
    // files.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw ArtError(file.string() + ": cannot be written");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw ArtError(file.string() + ": writing failed");
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw ArtError(file.string() + ": cannot be replaced (" + ec.message() + ")");
}

}  // namespace quillo::art
