/*
 * Serialises recorded actions into a caller's byte buffer, derives the file path from a scene
 * name, and writes a finished buffer to disk in one go. Appending touches only memory; failures to
 * open or write are reported by writeWholeFile.
 */
#include "rope/action_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace quillo {

namespace {
void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
    // Shifting puts the lowest byte first on any host: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFFu));
}
void putText(std::vector<unsigned char>& out, const std::string& text) {
    // The length counts bytes, not characters, so a reader can skip the text without decoding it.
    putU32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}
}  // namespace

void appendActionBytes(std::vector<unsigned char>& buffer, const GamePlayAction& action) {
    // The float's bits, by memcpy: the browser build's C++ library has no std::bit_cast.
    std::uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(action.Time));
    std::memcpy(&bits, &action.Time, sizeof(bits));
    putU32(buffer, bits);
    putText(buffer, action.ObjectName);
    putText(buffer, action.ActionName);
}

std::optional<std::filesystem::path> actionFilePath(const std::filesystem::path& folder, const std::string& sceneName) {
    if (sceneName.empty() || sceneName == "." || sceneName == "..") return std::nullopt;
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    if (sceneName.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return std::nullopt;
    return folder / (sceneName + ".dat");
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return std::string("cannot open for writing: ") + std::strerror(errno);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below also catches a write that fails only
    // then.
    out.close();
    if (!out) return std::string("writing failed: ") + std::strerror(errno);
    return std::nullopt;
}

}  // namespace quillo
