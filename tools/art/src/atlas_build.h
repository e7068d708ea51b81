// Turns an atlas's sources into its sheet at one scale: render, pack, compose.
#pragma once

#include "atlas_sheet.h"
#include "atlas_sources.h"

#include <filesystem>
#include <vector>

namespace quillo::art {

AtlasSheet buildSheet(const AtlasSources& sources, int scale);

// Builds the SD and HD sheets of every atlas under sourceRoot; writes nothing unless all
// atlases built, so a broken source leaves the previous outputs in place.
std::vector<AtlasSheet> buildAllSheets(const std::filesystem::path& sourceRoot);

}  // namespace quillo::art
