// Draws a draw list with an SDL renderer: atlas sheets and run-time images become textures
// (kept while used), quads rotate about their pivot, clip rectangles, partial fill and colour
// multiply apply; a sprite whose sheet is missing is drawn as the placeholder colour.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"

namespace quillo {

class AtlasRegistry;

class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, AtlasRegistry& atlases) : renderer_(renderer), atlases_(atlases) {}
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;

    void draw(const DrawList& list);

private:
    struct ImageTexture {
        std::weak_ptr<const Image> image;
        uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    SDL_Texture* makeTexture(const Image& image);
    SDL_Texture* atlasTexture(std::string_view atlas);
    void dropReplacedSheets();
    SDL_Texture* imageTexture(const std::shared_ptr<const Image>& image);
    void fillRect(const DrawItem& item, Color color);
    void copy(const DrawItem& item, SDL_Texture* texture, SDL_Rect source);

    SDL_Renderer* renderer_;
    AtlasRegistry& atlases_;
    std::map<std::string, SDL_Texture*, std::less<>> atlasTextures_;  // null: the sheet could not be made
    std::map<const Image*, ImageTexture> imageTextures_;
    uint64_t replacementRevision_ = 0;
};

}  // namespace quillo
