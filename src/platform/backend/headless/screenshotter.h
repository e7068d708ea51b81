// Takes the screenshots of a headless run (`quillo sim --screenshot FILE@SECONDS`): after the
// renderer has filled a frame whose run time has reached a request's seconds, the frame is
// rasterised and written as PNG. Run time is the sum of frame times, so it goes on while the
// game is paused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "platform/backend/headless/software_rasteriser.h"

namespace quillo {

class Renderer;

struct ScreenshotRequest {
    std::filesystem::path file;
    double seconds = 0;
};

// "FILE@SECONDS" (the last '@' splits); nullopt and a reason for anything else.
std::optional<ScreenshotRequest> parseScreenshotRequest(std::string_view arg, std::string& error);

class Screenshotter : public WorldSystem {
public:
    explicit Screenshotter(Renderer& renderer, Sampling sampling = Sampling::Bilinear)
        : renderer_(renderer), sampling_(sampling) {}

    void request(ScreenshotRequest request) { pending_.push_back({std::move(request), false}); }
    // Add after the renderer (and the draw sources it calls) so the frame is complete.
    void renderFrame(World& world) override;
    // Shots whose time the run never reached are taken of the last frame, with a log line.
    void finish(World& world);

    bool allTaken() const;
    int failures() const { return failures_; }
    double runTime() const { return elapsed_; }

private:
    struct Pending {
        ScreenshotRequest request;
        bool done;
    };
    void take(World& world, Pending& shot);

    Renderer& renderer_;
    Sampling sampling_;
    std::vector<Pending> pending_;
    double elapsed_ = 0;
    int failures_ = 0;
};

}  // namespace quillo
