#include "platform/backend/headless/screenshotter.h"

#include <charconv>
#include <cmath>

#include "platform/render/atlas_registry.h"
#include "platform/render/image_file.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace quillo {

std::optional<ScreenshotRequest> parseScreenshotRequest(std::string_view spec, std::string& error) {
    size_t at = spec.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == spec.size()) {
        error = "--screenshot expects FILE@SECONDS, got '" + std::string(spec) + "'";
        return std::nullopt;
    }
    std::string_view number = spec.substr(at + 1);
    double seconds = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) || seconds < 0) {
        error = "--screenshot: '" + std::string(number) + "' is not a number of seconds";
        return std::nullopt;
    }
    return ScreenshotRequest{std::filesystem::path(std::string(spec.substr(0, at))), seconds};
}

void Screenshotter::renderFrame(World& world) {
    elapsed_ += world.realDeltaTime();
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
