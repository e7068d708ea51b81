// Times the frames of one scene of the game's content on a headless session (no window, no
// audio device, draw lists built but not drawn). The browser build and the native benchmark
// both measure through this, so the two figures compare the same work.
#pragma once

#include <optional>
#include <string>

namespace quillo {

struct SceneFrameTiming {
    int frames = 0;
    double microsecondsPerFrame = 0;
};

// Loads `scene` and times its first `frames` frames of `dt` seconds each; nothing, with the
// reason in `error`, when the content or the scene cannot be loaded.
std::optional<SceneFrameTiming> timeSceneFrames(const std::string& scene, int frames, double dt, std::string& error);

}  // namespace quillo
