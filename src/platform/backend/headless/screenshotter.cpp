/*
 * Parses screenshot arguments and writes the requested frames as PNG files. renderFrame() adds up
 * frame time and takes the shots that have come due, finish() takes those still waiting, and both
 * use take(), which rasterises the renderer's current draw list. The done flag keeps a shot from
 * being taken twice.
 */
#include "platform/backend/headless/screenshotter.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/atlas_registry.h"
#include "platform/render/image_file.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace quillo {

std::optional<ScreenshotRequest> parseScreenshotRequest(std::string_view arg, std::string& error) {
    size_t at = arg.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == arg.size()) {
        error = "--screenshot expects FILE@SECONDS, got '" + std::string(arg) + "'";
        return std::nullopt;
    }
    std::string_view number = arg.substr(at + 1);
    // strtod, not from_chars: the browser build's C++ library has no floating-point from_chars.
    // Its extra leniencies (leading blanks, a plus sign, hexadecimal) are refused to keep the
    // same rules.
    std::string text(number);
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    bool lenient = std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
                   text.find_first_of("xX") != std::string::npos;
    // The end pointer must reach the end of the text, so "2s" is refused; isfinite turns away
    // "inf" and "nan", which strtod accepts.
    if (lenient || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0) {
        error = "--screenshot: '" + std::string(number) + "' is not a number of seconds";
        return std::nullopt;
    }
    return ScreenshotRequest{std::filesystem::path(std::string(arg.substr(0, at))), seconds};
}

void Screenshotter::renderFrame(World& world) {
    elapsed_ += world.realDeltaTime();
    // The small allowance makes up for rounding: ten steps of 0.1 add up to just under 1 in
    // doubles, yet a shot asked for at 1 should not slip to the next frame.
    for (auto& shot : pending_)
        if (!shot.done && elapsed_ + 1e-6 >= shot.request.seconds) take(world, shot);
}

void Screenshotter::finish(World& world) {
    for (auto& shot : pending_)
        if (!shot.done) {
            world.log().info("screenshot " + shot.request.file.string() + ": the run ended before its time, " +
                             "taken of the last frame");
            take(world, shot);
        }
}

bool Screenshotter::allTaken() const {
    for (auto& shot : pending_)
        if (!shot.done) return false;
    return true;
}

void Screenshotter::take(World& world, Pending& shot) {
    // Set before the work, so a failed write counts as one failure and is not repeated on each
    // later frame.
    shot.done = true;
    const Screen* screen = world.services().find<Screen>();
    Screen size = screen ? *screen : Screen{};
    Image image = rasterise(renderer_.drawList(), renderer_.atlases(), size.width, size.height, sampling_);
    std::string error;
    if (!writePngFile(image, shot.request.file, error)) {
        ++failures_;
        world.log().error("screenshot: " + error);
    }
}

}  // namespace quillo
