/*
 * Decides which content and asset folders the game reads. gameDataCandidates derives the possible
 * places from the executable's path, and locateGameData lays the overrides over each place in turn
 * until one fits. The places tried are kept for failure() to list. The disk checks take an error
 * code, so a missing or unreadable path counts as a "no" instead of throwing.
 */
#include "platform/app/game_data.h"

#include <algorithm>
#include <system_error>

namespace quillo {

namespace fs = std::filesystem;

namespace {

// A variable that is set but blank counts as not given, so the next source is asked.
std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}

bool hasBuildList(const fs::path& content) {
    std::error_code ec;
    return fs::is_regular_file(content / "build.json", ec);
}

bool isFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Whether `file` lies somewhere below `folder`, both taken as they really are on disk.
bool isInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // Links are resolved as far as the path exists; a missing tail is no error.
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path d = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compares whole path components: /a/build2/x is not inside /a/build, though its text begins
    // the same way. The folder itself counts as inside.
    return std::mismatch(d.begin(), d.end(), f.begin(), f.end()).first == d.end();
}

}  // namespace

GameDataFolders installedGameData(const fs::path& shareFolder) {
    return {shareFolder / "content", shareFolder / "assets"};
}

std::vector<GameDataFolders> gameDataCandidates(const fs::path& executable) {
    std::vector<GameDataFolders> places;
    // The build tree serves only its own programs: an installed copy must never lean on a
    // build tree that happens to be still there.
    if (executable.empty() || isInside(executable, QUILLO_BUILD_DIR))
        places.push_back({QUILLO_SOURCE_CONTENT, QUILLO_BUILD_ASSETS});
    if (!executable.empty())
        places.push_back(installedGameData(executable.parent_path().parent_path() / "share" / "quillo"));
    return places;
}

GameDataSearch locateGameData(const std::optional<std::string>& contentOverride, const EnvironmentLookup& environment,
                              const std::vector<GameDataFolders>& candidates) {
    GameDataSearch search;
    std::optional<std::string> content = nonEmpty(contentOverride);
    if (!content) content = nonEmpty(environment("QUILLO_CONTENT_DIR"));
    std::optional<std::string> assets = nonEmpty(environment("QUILLO_ASSETS_DIR"));
    // With both folders named, no candidate is examined and nothing is checked on disk; lookedIn
    // and builtScenes stay empty.
    if (content && assets) {
        search.found = GameDataFolders{*content, *assets};
        return search;
    }
    for (const GameDataFolders& place : candidates) {
        GameDataFolders tried{content ? fs::path(*content) : place.content, assets ? fs::path(*assets) : place.assets};
        search.lookedIn.push_back(tried);
        // An override stands as given: a content fault there is reported when it is read.
        if ((!content && !hasBuildList(tried.content)) || !isFolder(tried.assets)) continue;
        search.found = tried;
        // Compares the folders on disk, not their spelling, so an override that names this place's
        // own content by another path still gets the built scenes.
        if (sameFolder(tried.content, place.content)) search.builtScenes = tried.assets / "scenes";
        return search;
    }
    return search;
}

std::string GameDataSearch::failure() const {
    std::string text = "no game data found; looked for the content (build.json) and its assets in:\n";
    for (const GameDataFolders& place : lookedIn)
        text += "  " + place.content.string() + " and " + place.assets.string() + "\n";
    if (lookedIn.empty()) text += "  (nowhere: the program cannot tell where it is installed)\n";
    text += "Reinstall the game, or name the folders with --content DIR or QUILLO_CONTENT_DIR and QUILLO_ASSETS_DIR.";
    return text;
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace quillo
