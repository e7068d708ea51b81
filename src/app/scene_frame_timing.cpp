/*
 * Measures the average wall time of World::step for one scene. It opens a Session on a throwaway
 * data folder, loads the scene, steps it and divides the time spent by the number of frames.
 */
#include "app/scene_frame_timing.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/session.h"

namespace quillo {

std::optional<SceneFrameTiming> timeSceneFrames(const std::string& scene, int frames, double dt, std::string& error) {
    namespace fs = std::filesystem;
    SessionOptions options;
    std::ostringstream where;
    if (!findGameData(std::nullopt, options, where)) {
        error = where.str();
        return std::nullopt;
    }
    // A store of its own, so timing never touches the player's progress.
    fs::path data = fs::temp_directory_path() / "quillo-frame-timing";
    // The folder's name is fixed, so what an earlier run left is removed first; a failed removal
    // only fills the error code.
    std::error_code ignored;
    fs::remove_all(data, ignored);
    options.dataDir = data.string();
    options.echoLog = false;
    std::vector<ContentFault> faults;
    auto session = Session::open(options, faults);
    if (!session || !session->world->loadSceneNow(scene, &faults)) {
        error = faults.empty() ? "scene '" + scene + "' cannot be loaded" : faults.front().text();
        return std::nullopt;
    }
    World& world = *session->world;
    // Started after the load, so that opening the session and loading the scene stay out of the
    // figure.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.step(dt);
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    // The session goes before its folder, because the world may still write settings while it is
    // destroyed.
    session.reset();
    fs::remove_all(data, ignored);
    // For example, 120 frames in 60000 microseconds give 500 each; a count of zero gives 0 instead
    // of a division by zero.
    return SceneFrameTiming{frames, frames > 0 ? spent.count() / frames : 0};
}

}  // namespace quillo
