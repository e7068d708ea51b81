// One `--screenshot` of Level4: our rasteriser and PNG writer against SDL's software renderer
// drawing the same draw list (the same sheets, boxes, rotations, flips, clips and tints) and
// SDL_image writing it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <map>

#include "app/session.h"
#include "platform/backend/headless/software_rasteriser.h"
#include "platform/render/atlas_registry.h"
#include "platform/render/image_file.h"

namespace quillo::bench {
namespace {

// Clamping first keeps the cast within range, and adding 0.5 rounds to nearest: 0.5 becomes 128, 1
// becomes 255 and -0.2 becomes 0.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// SDL's software renderer on a surface of the screen's size, with the sheets as textures.
struct RawSoftwareFrame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The transparent comparator lets lookups take an item's atlas name as it is, without building
    // a std::string.
    std::map<std::string, SDL_Texture*, std::less<>> sheets;

    RawSoftwareFrame(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~RawSoftwareFrame() {
        // Textures belong to the renderer and the renderer draws into the surface, so they are
        // released in that order.
        for (auto& [name, t] : sheets) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Texture* texture(const Image& image) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                           image.height);
        // The last argument is the length of a row in bytes, four for each RGBA pixel.
        SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    // Uploads each sheet the list uses once, however many sprites share it. A sheet whose atlas or
    // pixels are not available gets no entry, and `draw` then finds no texture for its sprites.
    void load(const DrawList& list, AtlasRegistry& atlases) {
        for (const DrawItem& item : list.items) {
            if (item.kind != DrawItem::Kind::Sprite || sheets.count(item.atlas)) continue;
            const Atlas* atlas = atlases.loaded(item.atlas);
            if (auto pixels = atlas ? atlases.pixels(*atlas) : nullptr) sheets[std::string(item.atlas)] = texture(*pixels);
        }
    }
    // `images` is the caller's cache, keyed by image address. The first call fills it and later
    // calls reuse it, so only the first shot pays for those uploads. The caller also destroys the
    // textures.
    void draw(const DrawList& list, AtlasRegistry& atlases, std::map<const Image*, SDL_Texture*>& images) {
        SDL_SetRenderDrawColor(renderer, byte(list.clearColor.r), byte(list.clearColor.g), byte(list.clearColor.b), 255);
        SDL_RenderClear(renderer);
        for (const DrawItem& item : list.items) {
            if (item.clip) {
                SDL_Rect clip{static_cast<int>(item.clipRect.x), static_cast<int>(item.clipRect.y),
                              static_cast<int>(item.clipRect.w), static_cast<int>(item.clipRect.h)};
                SDL_RenderSetClipRect(renderer, &clip);
            } else {
                // The clip stays set on the renderer between items, so an unclipped item has to
                // lift the one left by the item before.
                SDL_RenderSetClipRect(renderer, nullptr);
            }
            SDL_FRect dest{item.dest.x, item.dest.y, item.dest.w * item.fillAmount, item.dest.h};
            // The pivot is measured on the full width even when the fill shortens the drawn one.
            // An item 200 wide with pivot 0.5 and fill 0.25 is drawn 50 wide but still turns about
            // x = 100.
            SDL_FPoint centre{item.pivot.x * item.dest.w, item.pivot.y * item.dest.h};
            int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_Texture* t = nullptr;
            SDL_Rect source{};
            if (item.kind == DrawItem::Kind::Sprite) {
                const Atlas* atlas = atlases.loaded(item.atlas);
                const SpriteFrame* frame = atlas ? atlas->find(item.sprite) : nullptr;
                auto it = sheets.find(item.atlas);
                if (frame && it != sheets.end()) t = it->second, source = {frame->x, frame->y, frame->w, frame->h};
            } else if (item.kind == DrawItem::Kind::Image && item.image) {
                // Indexing inserts a null entry for an image not seen before, and the reference
                // lets the next line fill it in place.
                SDL_Texture*& slot = images[item.image.get()];
                if (!slot) slot = texture(*item.image);
                t = slot, source = {0, 0, item.image->width, item.image->height};
            }
            if (t) {
                // Tint and alpha are stored on the texture, which many items share, so they are
                // set again before each copy.
                SDL_SetTextureColorMod(t, byte(item.color.r), byte(item.color.g), byte(item.color.b));
                SDL_SetTextureAlphaMod(t, byte(item.color.a));
                // SDL turns clockwise for positive angles, hence the minus sign.
                SDL_RenderCopyExF(renderer, t, &source, &dest, -item.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
            } else {
                // Reached by items of other kinds and by those with no texture found: they become
                // a plain rectangle in the item's colour.
                SDL_SetRenderDrawColor(renderer, byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a));
                SDL_RenderFillRectF(renderer, &dest);
            }
        }
        // Completes any queued drawing, so the surface holds the whole picture before it is saved.
        SDL_RenderPresent(renderer);
    }
};

void ScreenshotRatio(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "quillo-screenshot-bench";
    std::filesystem::remove_all(data);
    SessionOptions options;
    std::ostringstream notFound;
    findGameData(std::nullopt, options, notFound);
    options.dataDir = data.string();
    options.width = 720;
    options.height = 1152;
    options.echoLog = false;
    std::vector<ContentFault> faults;
    auto session = Session::open(options, faults);
    if (!session || !session->world->loadSceneNow("Level4")) {
        state.SkipWithError("Level4 did not open");
        return;
    }
    // One simulated second. The world is not stepped again after this, so `list`, a reference into
    // the renderer, describes the same frame for each shot.
    for (int i = 0; i < 60; ++i) session->world->step(1.0 / 60);
    const DrawList& list = session->render->renderer().drawList();
    AtlasRegistry& atlases = session->render->renderer().atlases();
    RawSoftwareFrame raw(options.width, options.height);
    // The sheets are uploaded here, outside the timed loop.
    raw.load(list, atlases);
    std::map<const Image*, SDL_Texture*> images;
    auto rawFile = data / "raw.png", oursFile = data / "ours.png";

    using Clock = std::chrono::steady_clock;
    Clock::duration rawDraw{}, rawWrite{}, oursDraw{}, oursWrite{};
    std::int64_t shots = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.draw(list, atlases, images);
        auto t1 = Clock::now();
        IMG_SavePNG(raw.surface, rawFile.string().c_str());
        auto t2 = Clock::now();
        Image image = rasterise(list, atlases, options.width, options.height);
        auto t3 = Clock::now();
        std::string error;
        writePngFile(image, oursFile, error);
        auto t4 = Clock::now();
        rawDraw += t1 - t0, rawWrite += t2 - t1, oursDraw += t3 - t2, oursWrite += t4 - t3;
        ++shots;
    }
    // These must go while `raw` still lives, because its destructor takes down the renderer they
    // were made with.
    for (auto& [image, t] : images) SDL_DestroyTexture(t);
    // Averages a total over the shots: 250 ms across 10 shots gives 25.
    auto ms = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(shots); };
    state.counters["ratio"] = ms(oursDraw + oursWrite) / ms(rawDraw + rawWrite);
    state.counters["draw_ratio"] = ms(oursDraw) / ms(rawDraw);
    state.counters["ours_draw_ms"] = ms(oursDraw);
    state.counters["ours_write_ms"] = ms(oursWrite);
    state.counters["raw_draw_ms"] = ms(rawDraw);
    state.counters["raw_write_ms"] = ms(rawWrite);
    state.counters["items"] = static_cast<double>(list.items.size());
    // `list` and `atlases` refer into the session, so the counters are read before this. The
    // session also has its data folder there, so it closes before the folder is deleted.
    session.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(ScreenshotRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace quillo::bench
