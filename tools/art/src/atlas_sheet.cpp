/*
 * Turns a finished sheet into its two output files. writeSheet picks the folder by scale, creates
 * it if needed, then stores the encoded image and the text from sheetJson side by side. It uses
 * the sheet's name as it stands and does not call sheetName, so an HD suffix must already be in
 * it.
 */
#include "atlas_sheet.h"

#include "art_error.h"
#include "png_write.h"
#include "text_file.h"

#include <nlohmann/json.hpp>

namespace quillo::art {

std::string sheetName(const std::string& atlas, int scale) {
    return scale == 1 ? atlas : atlas + "_HD";
}

std::filesystem::path sheetFolder(const std::filesystem::path& outRoot, int scale) {
    return scale == 1 ? outRoot : outRoot / "HD";
}

std::string sheetJson(const AtlasSheet& sheet) {
    // ordered_json keeps keys in insertion order, so the text lists the sprites in the order of
    // sheet.sprites.
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const SheetSprite& s : sheet.sprites) {
        sprites[s.name] = {{"x", s.x}, {"y", s.y}, {"w", s.width}, {"h", s.height},
                           {"pivot", {s.pivot.x, s.pivot.y}}};
        if (s.opaque) sprites[s.name]["opaque"] = true;
    }
    nlohmann::ordered_json doc = {{"atlas", sheet.name},       {"scale", sheet.scale},
                                  {"image", sheet.name + ".png"}, {"width", sheet.image.width},
                                  {"height", sheet.image.height}, {"sprites", sprites}};
    return doc.dump(1, '\t') + "\n";
}

void writeSheet(const AtlasSheet& sheet, const std::filesystem::path& outRoot) {
    const std::filesystem::path folder = sheetFolder(outRoot, sheet.scale);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw ArtError(folder.string() + ": cannot create folder (" + ec.message() + ")");
    // The image goes first, so a failed encode or image write leaves the JSON untouched.
    writeFileAtomically(folder / (sheet.name + ".png"), encodePng(sheet.image));
    writeFileAtomically(folder / (sheet.name + ".json"), sheetJson(sheet));
}

}  // namespace quillo::art
