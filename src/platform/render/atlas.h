// A sprite atlas as the art tool writes it: one PNG plus a JSON table of sprite rectangles
// and pivots. Parsing only; pixels are loaded by the atlas registry.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/json_fwd.h"
#include "core/math.h"

namespace quillo {

struct SpriteFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the sheet, (x, y) top-left, y down
    Vec2 pivot{0.5f, 0.5f};          // normalised, (0, 0) the sprite's bottom-left corner
    bool opaque = false;             // no pixel lets anything beneath show through
};

// Sheet pixels per world unit at scale 1; an HD sheet (scale 2) has twice as many.
constexpr float kSpritePixelsPerUnit = 100.0f;

struct Atlas {
    std::string name;   // "game", "game_HD"
    int scale = 1;
    std::string image;  // file name next to the JSON
    int width = 0, height = 0;
    std::filesystem::path imagePath;  // resolved when read from a file
    std::map<std::string, SpriteFrame, std::less<>> sprites;

    const SpriteFrame* find(std::string_view sprite) const {
        auto it = sprites.find(sprite);
        return it == sprites.end() ? nullptr : &it->second;
    }
    // A sprite's size in world units before the object's own scale.
    Vec2 worldSize(const SpriteFrame& frame) const {
        float ppu = kSpritePixelsPerUnit * static_cast<float>(scale > 0 ? scale : 1);
        return {static_cast<float>(frame.w) / ppu, static_cast<float>(frame.h) / ppu};
    }
};

// Reads an atlas table; on a fault returns nullopt and says why in `error`.
std::optional<Atlas> parseAtlas(const Json& table, std::string& error);
std::optional<Atlas> readAtlasFile(const std::filesystem::path& jsonFile, std::string& error);

}  // namespace quillo
