/*
 * Reads a sprite sheet's JSON description into an Atlas, checking each value before it is stored.
 * parseAtlas() works on a table already in memory, and readAtlasFile() wraps it with reading the
 * file and locating the image. Both stop at the first fault, returning nullopt with the reason in
 * `error`, so a caller does not get a half-filled atlas.
 */
#include "platform/render/atlas.h"

#include <cmath>

#include "core/content.h"
#include "core/json.h"

namespace quillo {
namespace {

// Larger than any sheet a GPU takes; keeps x + w far from overflowing.
constexpr long long kMaxAtlasSide = 1 << 16;
// Pivots lie in or near their rectangle; far outside, the sprite would not be seen.
constexpr double kMaxPivot = 1000;

// Compares as long long before narrowing, so a large number is refused rather than cut down to an
// int. `out` is written only on success, and `where` goes in front of the message to name the
// sprite.
bool readInt(const Json& obj, const char* key, int& out, std::string& error, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > kMaxAtlasSide) {
        error = where + "'" + key + "' must be a whole number from 0 to " + std::to_string(kMaxAtlasSide);
        return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
}

}  // namespace

std::optional<Atlas> parseAtlas(const Json& table, std::string& error) {
    if (!table.is_object()) {
        error = "an atlas table must be a JSON object";
        return std::nullopt;
    }
    Atlas atlas;
    auto name = table.find("atlas");
    auto image = table.find("image");
    if (name == table.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = "'atlas' must name the atlas";
        return std::nullopt;
    }
    if (image == table.end() || !image->is_string() || image->get<std::string>().empty()) {
        error = "'image' must name the sheet's PNG";
        return std::nullopt;
    }
    atlas.name = name->get<std::string>();
    atlas.image = image->get<std::string>();
    if (table.contains("scale") && !readInt(table, "scale", atlas.scale, error, "")) return std::nullopt;
    // readInt() lets 0 through, which is valid for a coordinate but not for a scale.
    if (atlas.scale < 1) {
        error = "'scale' must be 1 or more";
        return std::nullopt;
    }
    // The sheet's size must be known before the sprites, whose rectangles are checked against it.
    if (!readInt(table, "width", atlas.width, error, "") || !readInt(table, "height", atlas.height, error, ""))
        return std::nullopt;
    auto sprites = table.find("sprites");
    if (sprites == table.end() || !sprites->is_object()) {
        error = "'sprites' must be an object of sprite rectangles";
        return std::nullopt;
    }
    for (auto& [spriteName, node] : sprites->items()) {
        std::string where = "sprite '" + spriteName + "': ";
        if (!node.is_object()) {
            error = where + "expected an object {x, y, w, h, pivot}";
            return std::nullopt;
        }
        SpriteFrame f;
        f.name = spriteName;
        if (!readInt(node, "x", f.x, error, where) || !readInt(node, "y", f.y, error, where) ||
            !readInt(node, "w", f.w, error, where) || !readInt(node, "h", f.h, error, where))
            return std::nullopt;
        // The right and bottom edges may touch the sheet's: on a sheet 64 wide, x 48 with w 16
        // ends at 64 and fits, while w 17 does not. Each value is at most 65536, so the sums stay
        // within an int.
        if (f.w <= 0 || f.h <= 0 || f.x < 0 || f.y < 0 || f.x + f.w > atlas.width || f.y + f.h > atlas.height) {
            error = where + "rectangle lies outside the " + std::to_string(atlas.width) + "x" +
                    std::to_string(atlas.height) + " sheet";
            return std::nullopt;
        }
        if (auto p = node.find("pivot"); p != node.end()) {
            // Negative fractions and those above 1 are accepted, so a pivot may lie outside its
            // rectangle, up to the limit.
            auto fraction = [](const Json& n) {
                return n.is_number() && std::fabs(n.get<double>()) <= kMaxPivot;
            };
            if (!p->is_array() || p->size() != 2 || !fraction((*p)[0]) || !fraction((*p)[1])) {
                error = where + "'pivot' must be [x, y], fractions of the rectangle";
                return std::nullopt;
            }
            f.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
        if (auto o = node.find("opaque"); o != node.end()) {
            if (!o->is_boolean()) {
                error = where + "'opaque' must be true or false";
                return std::nullopt;
            }
            f.opaque = o->get<bool>();
        }
        atlas.sprites.emplace(spriteName, std::move(f));
    }
    return atlas;
}

// Faults found by parseAtlas() get the file's path put in front, since it knows only the table;
// those from reading the file are passed on as they come.
std::optional<Atlas> readAtlasFile(const std::filesystem::path& jsonFile, std::string& error) {
    ContentFault fault;
    auto table = readJsonFile(jsonFile, fault);
    if (!table) {
        error = fault.text();
        return std::nullopt;
    }
    auto atlas = parseAtlas(*table, error);
    if (!atlas) {
        error = jsonFile.string() + ": " + error;
        return std::nullopt;
    }
    // The image name is taken relative to the folder of the JSON file, not the working directory.
    // parseAtlas() alone does not set this path.
    atlas->imagePath = jsonFile.parent_path() / atlas->image;
    return atlas;
}

}  // namespace quillo
