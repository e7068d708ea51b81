// The raw anchor of the window benches: plain SDL, no game. It opens a window as the game
// does, makes a texture of every image in a list that quillo_window_bench wrote, and draws
// the list's copies and rectangles each frame in the same order, at the same places, with
// the same tints, rotations, flips and clips. It prints the same stats line as the game.
//
// raw_sdl_window LIST_DIR [--frames N] [--warmup N]
//
// list.txt, one draw a line:
//   size W H | clear ON R G B | texture ID PATH
//   copy ID SX SY SW SH DX DY DW DH ANGLE CX CY R G B A FLIP [CLIPX CLIPY CLIPW CLIPH]
//   rect X0 Y0 X1 Y1 X2 Y2 X3 Y3 R G B A [CLIPX CLIPY CLIPW CLIPH]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "window_stats.h"

namespace {

struct Draw {
    bool copy = false;
    int texture = -1;
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    SDL_FPoint centre{};
    SDL_Vertex corners[4]{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    int flip = 0;
    bool clipped = false;
    SDL_Rect clip{};
};

struct List {
    int width = 720, height = 1280;
    bool clear = true;
    Uint8 clearR = 0, clearG = 0, clearB = 0;
    std::map<int, std::string> textures;
    std::vector<Draw> draws;
};

void readClip(std::istream& in, Draw& d) {
    if (in >> d.clip.x >> d.clip.y >> d.clip.w >> d.clip.h) d.clipped = true;
}

bool readList(const std::string& file, List& list) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        int r = 0, g = 0, b = 0, a = 0, on = 0;
        if (kind == "size") {
            words >> list.width >> list.height;
        } else if (kind == "clear") {
            words >> on >> r >> g >> b;
            list.clear = on != 0;
            list.clearR = static_cast<Uint8>(r), list.clearG = static_cast<Uint8>(g), list.clearB = static_cast<Uint8>(b);
        } else if (kind == "texture") {
            int id = 0;
            std::string path;
            words >> id >> path;
            list.textures[id] = path;
        } else if (kind == "copy") {
            Draw d;
            d.copy = true;
            words >> d.texture >> d.source.x >> d.source.y >> d.source.w >> d.source.h >> d.dest.x >> d.dest.y >>
                d.dest.w >> d.dest.h >> d.angle >> d.centre.x >> d.centre.y >> r >> g >> b >> a >> d.flip;
            d.r = static_cast<Uint8>(r), d.g = static_cast<Uint8>(g), d.b = static_cast<Uint8>(b), d.a = static_cast<Uint8>(a);
            readClip(words, d);
            list.draws.push_back(d);
        } else if (kind == "rect") {
            Draw d;
            for (auto& v : d.corners) words >> v.position.x >> v.position.y;
            words >> r >> g >> b >> a;
            for (auto& v : d.corners) v.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                                                 static_cast<Uint8>(a)};
            readClip(words, d);
            list.draws.push_back(d);
        }
    }
    return true;
}

// A static RGBA texture, as the game uploads its sheets; the decoded surface goes at once.
SDL_Texture* load(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(rgba);
    return texture;
}

void drawFrame(SDL_Renderer* renderer, const List& list, const std::map<int, SDL_Texture*>& textures) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    SDL_RenderSetClipRect(renderer, nullptr);
    if (list.clear) {
        SDL_SetRenderDrawColor(renderer, list.clearR, list.clearG, list.clearB, 255);
        SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Draw& d : list.draws) {
        SDL_RenderSetClipRect(renderer, d.clipped ? &d.clip : nullptr);
        if (!d.copy) {
            SDL_RenderGeometry(renderer, nullptr, d.corners, 4, indices, 6);
            continue;
        }
        auto it = textures.find(d.texture);
        if (it == textures.end() || !it->second) continue;
        SDL_SetTextureColorMod(it->second, d.r, d.g, d.b);
        SDL_SetTextureAlphaMod(it->second, d.a);
        SDL_RenderCopyExF(renderer, it->second, &d.source, &d.dest, d.angle, &d.centre,
                          static_cast<SDL_RendererFlip>(d.flip));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: raw_sdl_window LIST_DIR [--frames N] [--warmup N]\n";
        return 2;
    }
    int frames = 600, warmup = 60;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--warmup") warmup = std::max(0, std::atoi(argv[i + 1]));
    }
    List list;
    if (!readList(std::string(argv[1]) + "/list.txt", list)) {
        std::cerr << "raw_sdl_window: cannot read " << argv[1] << "/list.txt\n";
        return 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "raw_sdl_window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, list.width,
                                          list.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    bool software = false;
    if (window && !renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = renderer != nullptr;
    }
    if (!renderer) {
        std::cerr << "raw_sdl_window: " << SDL_GetError() << "\n";
        return 1;
    }
    std::map<int, SDL_Texture*> textures;
    for (auto& [id, path] : list.textures) {
        textures[id] = load(renderer, path);
        if (!textures[id]) std::cerr << "raw_sdl_window: cannot load " << path << ": " << IMG_GetError() << "\n";
    }
    for (int f = 0; f < warmup; ++f) drawFrame(renderer, list, textures);
    double start = quillo::bench::processCpuSeconds();
    for (int f = 0; f < frames; ++f) drawFrame(renderer, list, textures);
    double cpuPerFrame = (quillo::bench::processCpuSeconds() - start) / frames;
    quillo::bench::printWindowStats(std::cout, frames, cpuPerFrame, list.draws.size(), software);
    for (auto& [id, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
