// Runs a level headless for the authoring tools: as a hint run or fed with a sim script of
// pointer events, and tells what happened (finished and when, batteries taken, replays, the
// paths the toys took). The difficulty meter and `bake --check` are built on it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/json.h"
#include "core/math.h"

namespace quillo {

class Session;

struct LevelRunOptions {
    std::filesystem::path contentDir, assetsDir;
    std::filesystem::path builtDir;  // baked scenes to prefer (empty: the sources)
    std::map<std::string, std::filesystem::path> levelFiles;  // levels played from files elsewhere
    std::filesystem::path dataDir;   // a scratch folder for the settings store
    std::string scene;
    bool hint = false;
    double seconds = 60;
    double dt = 1.0 / 60.0;
    uint64_t seed = 1;
    Json script = Json::array();  // sim script events
    bool tracePaths = false;
    int width = 540, height = 960;  // screen pixels
    // Called once the run is over, with the world as it then stands.
    std::function<void(Session&)> inspect;
};

struct LevelRunResult {
    bool loaded = false;
    std::vector<ContentFault> faults;
    bool finished = false;
    double finishTime = -1;  // game seconds from the (last) scene load to the finish
    int batteries = 0;       // taken in the run that finished, else in the last
    int replays = 0;         // scene loads after the first
    struct Pickup {
        std::string path;
        Vec2 at;
    };
    std::vector<Pickup> batteriesAt;             // where the level's batteries stand at the start
    std::vector<std::vector<Vec2>> toyPaths;     // per toy, its positions frame by frame
};

LevelRunResult runLevel(const LevelRunOptions& options);

}  // namespace quillo
