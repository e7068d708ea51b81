/*
 * Finds the atlas folders and loads one of them into memory. Listing and loading both go through
 * svgFilesIn, so they agree on which files are sprites. Loading puts the palette colours into each
 * SVG before parsing it, and gathers the sprite names on the way.
 */
#include "atlas_sources.h"

#include "art_error.h"
#include "text_file.h"

#include <algorithm>
#include <set>

namespace quillo::art {

namespace {

// Looks at this folder alone, not below it, and matches the extension exactly: "a.SVG" is passed
// over.
std::vector<std::filesystem::path> svgFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes repeated runs see the same sequence.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> listAtlases(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root)) throw ArtError(root.string() + ": no such art folder");
    std::vector<std::string> atlases;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory() && !svgFilesIn(entry.path()).empty())
            atlases.push_back(entry.path().filename().string());
    std::sort(atlases.begin(), atlases.end());
    return atlases;
}

AtlasSources loadAtlasSources(const std::filesystem::path& root, const std::string& atlas,
                              const Palette& palette) {
    const std::filesystem::path folder = root / atlas;
    AtlasSources sources;
    sources.name = atlas;
    std::set<std::string> names;
    for (const std::filesystem::path& file : svgFilesIn(folder)) {
        const std::string label = file.string();
        const std::string text = palette.apply(readTextFile(file), label);
        SpriteSource sprite{file.stem().string(), file, std::make_unique<SvgDocument>(text, label)};
        names.insert(sprite.name);
        sources.sprites.push_back(std::move(sprite));
    }
    const std::filesystem::path pivotFile = folder / "pivots.json";
    // Runs after the loop because parsePivots refuses a name missing from `names`, so the set must
    // be complete. Without the file the map stays empty.
    if (std::filesystem::exists(pivotFile))
        sources.pivots = parsePivots(readTextFile(pivotFile), names, pivotFile.string());
    return sources;
}

}  // namespace quillo::art
