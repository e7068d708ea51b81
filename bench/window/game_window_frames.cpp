// The game in a real window (run under Xvfb by bench/window/run): visits scenes, steps and
// draws frames as fast as they go, then prints the CPU per frame of the last scene and the
// resident memory. With --list it writes the last frame's draws (and every texture the window
// holds) for raw_sdl_window, which draws the same textures at the same places.
//
// quillo_window_bench --scenes mainMenu,QuilloLevels,Level4 [--frames N] [--size WxH]
//                     [--list DIR]
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/session.h"
#include "platform/backend/sdl/game_window.h"
#include "platform/render/atlas_registry.h"
#include "platform/render/image_file.h"
#include "platform/render/renderer.h"
#include "window_stats.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// Runs the game through a list of scenes, times the last one and can save its final picture as
// text and PNG files. The run function reads the options, opens a session on a temporary data
// folder and a window on the session's world, then gives each scene 60 frames. During those frames
// ListWriter gathers the paths of the sheets drawn, which is state it keeps across scenes. Only
// then is the last scene timed, and its draw list written from the renderer's current one. The
// exit code is 2 for a bad option, 3 when data, session or scene fails, and 1 when the window or
// the list does.
int byte(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The draws of one list as SDL calls take them: a texture copy's final source and
// destination (the partial fill applied as SdlDrawer applies it), a rectangle's corners.
class ListWriter {
public:
    ListWriter(const fs::path& dir, AtlasRegistry& atlases) : dir_(dir), atlases_(atlases) {}

    // Sheets drawn in any frame so far stay held by the window; remember them all.
    void noteSheets(const DrawList& list) {
        // Sprites whose atlas is not loaded are passed over. The set keeps each path once, however
        // many frames draw it.
        for (const DrawItem& item : list.items)
            if (item.kind == DrawItem::Kind::Sprite)
                if (const Atlas* atlas = atlases_.loaded(item.atlas)) sheets_.insert(atlas->imagePath.string());
    }

    // Call it after noteSheets has seen the frames, as the sheets noted there are listed first.
    // False means that an image or the list itself could not be written.
    bool write(const DrawList& list, int width, int height) {
        fs::create_directories(dir_);
        std::ofstream out(dir_ / "list.txt");
        out << "size " << width << " " << height << "\n";
        // Colour channels are clamped and rounded to whole numbers from 0 to 255, so 0.5 is
        // written as 128.
        out << "clear " << (list.clearFirst ? 1 : 0) << " " << byte(list.clearColor.r) << " "
            << byte(list.clearColor.g) << " " << byte(list.clearColor.b) << "\n";
        std::map<std::string, int> ids;
        // Numbers paths from 0 in the order they first appear. The texture line is written at that
        // moment, so it stands before any copy line that uses the number.
        auto idOf = [&](const std::string& path) {
            auto [it, added] = ids.emplace(path, static_cast<int>(ids.size()));
            if (added) out << "texture " << it->second << " " << path << "\n";
            return it->second;
        };
        // Gives sheets from earlier scenes a texture line too, even when the last frame draws
        // nothing from them.
        for (const std::string& sheet : sheets_) idOf(sheet);
        int images = 0;
        for (const DrawItem& item : list.items) {
            int texture = -1;
            int sx = 0, sy = 0, sw = 0, sh = 0;
            if (item.kind == DrawItem::Kind::Sprite) {
                const Atlas* atlas = atlases_.loaded(item.atlas);
                const SpriteFrame* frame = atlas ? atlas->find(item.sprite) : nullptr;
                // A sprite without a loaded atlas or a matching frame becomes a rectangle in the
                // placeholder colour, so its place in the drawing order is kept.
                if (!frame) {
                    rect(out, item, Renderer::kPlaceholderColor);
                    continue;
                }
                texture = idOf(atlas->imagePath.string());
                sx = frame->x, sy = frame->y, sw = frame->w, sh = frame->h;
            } else if (item.kind == DrawItem::Kind::Image) {
                if (!item.image || item.image->width <= 0) continue;
                // The counter gives every image item its own file, even when two items share one
                // image.
                fs::path file = dir_ / ("image" + std::to_string(images++) + ".png");
                std::string error;
                if (!writePngFile(*item.image, file, error)) {
                    std::cerr << "cannot write " << file << ": " << error << "\n";
                    return false;
                }
                texture = idOf(file.string());
                sw = item.image->width, sh = item.image->height;
            } else {
                rect(out, item, item.color);
                continue;
            }
            float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
            if (fill <= 0) continue;
            // A source 50 wide at fill 0.25 gives 12.5, rounded to 13 columns; the smallest fill
            // still shows one. The destination width below is not rounded.
            int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * fill)));
            // A mirrored image begins with its right end, so a partial fill takes the last
            // columns: 13 of 50 start at column 37.
            if (item.flipX) sx += sw - shown;
            const PixelRect& d = item.dest;
            // SDL turns clockwise and the item's rotation runs the other way, hence the minus
            // sign. The pivot is measured from the destination's corner with the full width, so a
            // partial fill does not move the centre of rotation. Flip bits 1 and 2 are SDL's
            // horizontal and vertical flags.
            out << "copy " << texture << " " << sx << " " << sy << " " << shown << " " << sh << " " << d.x << " " << d.y
                << " " << d.w * fill << " " << d.h << " " << -item.rotation << " " << item.pivot.x * d.w << " "
                << item.pivot.y * d.h << " " << byte(item.color.r) << " " << byte(item.color.g) << " "
                << byte(item.color.b) << " " << byte(item.color.a) << " "
                << ((item.flipX ? 1 : 0) | (item.flipY ? 2 : 0));
            clip(out, item);
        }
        return static_cast<bool>(out);
    }

private:
    // Ends each copy and rect line. The four clip numbers are left out for an unclipped item, and
    // the reader takes their absence as no clip.
    static void clip(std::ostream& out, const DrawItem& item) {
        if (item.clip)
            out << " " << std::lround(item.clipRect.x) << " " << std::lround(item.clipRect.y) << " "
                << std::lround(item.clipRect.w) << " " << std::lround(item.clipRect.h);
        out << "\n";
    }
    // Writes corners already rotated, going round from the top left, because the reader draws them
    // as two triangles with no angle. Fill cuts the right side before the turn, around the pivot
    // of the whole rectangle.
    static void rect(std::ostream& out, const DrawItem& item, Color color) {
        const PixelRect& d = item.dest;
        float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
        Vec2 pivot{d.x + item.pivot.x * d.w, d.y + item.pivot.y * d.h};
        float cs = std::cos(item.rotation * kDegToRad), sn = std::sin(item.rotation * kDegToRad);
        Vec2 corners[4] = {{d.x, d.y}, {d.x + d.w * fill, d.y}, {d.x + d.w * fill, d.y + d.h}, {d.x, d.y + d.h}};
        out << "rect";
        for (Vec2 c : corners) {
            Vec2 r = c - pivot;
            // With y growing downward this turns counterclockwise: at 90 degrees a corner 10 to
            // the right of the pivot lands 10 above it.
            out << " " << pivot.x + r.x * cs + r.y * sn << " " << pivot.y - r.x * sn + r.y * cs;
        }
        out << " " << byte(color.r) << " " << byte(color.g) << " " << byte(color.b) << " " << byte(color.a);
        clip(out, item);
    }

    fs::path dir_;
    AtlasRegistry& atlases_;
    std::set<std::string> sheets_;
};

// Empty parts are dropped, so "a,,b," gives a and b.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

int run(int argc, char** argv) {
    std::vector<std::string> scenes{"Level4"};
    int frames = 600, width = 720, height = 1280;
    std::string listDir;
    // Options are read as pairs of name and value. A size that does not parse as two numbers
    // around an x falls through to the unknown option message.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--scenes") scenes = splitCommas(value);
        else if (key == "--frames") frames = std::max(1, std::atoi(value.c_str()));
        else if (key == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2) {}
        else if (key == "--list") listDir = value;
        else {
            std::cerr << "quillo_window_bench: unknown option " << key << "\n";
            return 2;
        }
    }
    SessionOptions options;
    if (!findGameData(std::nullopt, options, std::cerr)) return 3;
    // The process id keeps runs at the same time from sharing a data folder.
    fs::path data = fs::temp_directory_path() / ("quillo-window-bench-" + std::to_string(getpid()));
    options.dataDir = data.string();
    options.headless = false;
    options.echoLog = false;
    options.width = width;
    options.height = height;
    std::vector<ContentFault> faults;
    auto session = Session::open(options, faults);
    if (!session) {
        for (auto& f : faults) std::cerr << f.text() << "\n";
        return 3;
    }
    World& world = *session->world;
    WindowOptions window;
    window.width = width;
    window.height = height;
    auto game = GameWindow::open(world, window);
    if (!game) return 1;
    Renderer& renderer = session->render->renderer();
    // The current folder only fills the argument when no list is asked for; write is then not
    // called.
    ListWriter writer(listDir.empty() ? fs::path(".") : fs::path(listDir), renderer.atlases());
    // Game time moves a fixed sixtieth of a second per frame, however fast frames are drawn.
    const double delta = 1.0 / 60.0;
    double cpuPerFrame = 0;
    for (size_t s = 0; s < scenes.size(); ++s) {
        if (!world.loadSceneNow(scenes[s], &faults)) {
            for (auto& f : faults) std::cerr << f.text() << "\n";
            return 3;
        }
        // The first second settles the scene (shutters, first label rasters) before counting.
        for (int f = 0; f < 60; ++f) {
            game->frame(delta);
            // Noted after every frame, since the final list shows only what the last frame drew.
            writer.noteSheets(renderer.drawList());
        }
        // Scenes before the last are only visited, for the sheets and memory they leave behind.
        if (s + 1 < scenes.size()) continue;
        double start = bench::processCpuSeconds();
        // No sheets are noted here, which keeps the writer's work out of the measured CPU time.
        for (int f = 0; f < frames; ++f) game->frame(delta);
        cpuPerFrame = (bench::processCpuSeconds() - start) / frames;
    }
    // A reference to the renderer's own list, so it is used up before the session is reset.
    const DrawList& last = renderer.drawList();
    if (!listDir.empty() && !writer.write(last, width, height)) return 1;
    bench::printWindowStats(std::cout, frames, cpuPerFrame, last.items.size(), game->drawsInSoftware());
    // The window was opened on the session's world, so it closes first; the data folder is removed
    // once the session is gone.
    game.reset();
    session.reset();
    fs::remove_all(data);
    return 0;
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) { return quillo::run(argc, argv); }
