// The desktop icon: one square SVG with palette placeholders, written in the layout of an icon
// theme as a plain SVG (`scalable/apps/NAME.svg`) and as PNGs (`SxS/apps/NAME.png`).
#pragma once

#include "palette.h"

#include <filesystem>
#include <vector>

namespace quillo::art {

// Renders everything in memory first, so a fault (an ArtError naming the file) writes nothing.
void writeIconTheme(const std::filesystem::path& svgFile, const Palette& palette, const std::vector<int>& sizes,
                    const std::filesystem::path& themeRoot);

}  // namespace quillo::art
