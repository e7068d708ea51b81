/*
 * Builds the files of an icon theme from one SVG. The palette is applied once, and the resulting
 * text serves both as the scalable icon and as the source of every PNG. All files are collected as
 * path and bytes before the first one is written.
 */
#include "icon_build.h"

#include "art_error.h"
#include "png_write.h"
#include "svg_render.h"
#include "text_file.h"

#include <string>
#include <utility>

namespace quillo::art {

namespace fs = std::filesystem;

void writeIconTheme(const fs::path& svgFile, const Palette& palette, const std::vector<int>& sizes,
                    const fs::path& themeRoot) {
    const std::string label = svgFile.string();
    const std::string svg = palette.apply(readTextFile(svgFile), label);
    SvgDocument document(svg, label);
    // The PNG sizes are square and render stretches the picture to its target, so any other shape
    // would come out distorted.
    if (document.baseSize().width != document.baseSize().height)
        throw ArtError(label + ": an icon must be square");
    const std::string name = svgFile.stem().string();

    std::vector<std::pair<fs::path, std::string>> files{{themeRoot / "scalable" / "apps" / (name + ".svg"), svg}};
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        files.emplace_back(themeRoot / folder / "apps" / (name + ".png"), encodePng(document.render({size, size})));
    }
    // Disk work starts here, once every size has rendered and encoded.
    for (const auto& [file, bytes] : files) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) throw ArtError(file.parent_path().string() + ": cannot create folder (" + ec.message() + ")");
        writeFileAtomically(file, bytes);
    }
}

}  // namespace quillo::art
