/*
 * Picks a folder path from the command line option or the environment, asking for each variable
 * only when the sources before it gave nothing. The path is neither created nor checked for
 * existence.
 */
#include "platform/store/data_folder.h"

#include <cstdlib>

namespace quillo {

namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::filesystem::path> resolveDataFolder(const std::optional<std::string>& dataDirOption,
                                                       const EnvironmentLookup& environment) {
    if (auto option = nonEmpty(dataDirOption)) return std::filesystem::path(*option);
    if (auto own = nonEmpty(environment("QUILLO_DATA_DIR"))) return std::filesystem::path(*own);
    // A relative value does not end the search; it falls through to HOME.
    if (auto xdg = nonEmpty(environment("XDG_DATA_HOME")); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "quillo";
    }
    if (auto home = nonEmpty(environment("HOME"))) {
        return std::filesystem::path(*home) / ".local" / "share" / "quillo";
    }
    return std::nullopt;
}

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    // Copied at once, because a later change of the environment may invalidate the pointer from
    // getenv.
    return std::string(value);
}

}  // namespace quillo
