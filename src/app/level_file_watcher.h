// The authoring loop's reload: watches a level file and, when it changes, bakes it again (in a
// process of its own, so the game's managers do not meet the bake's) and reloads the level.
// A level file that does not bake leaves the running level as it is; the faults are printed.
#pragma once

#include <filesystem>
#include <string>

#include "core/world.h"

namespace quillo {

class LevelFileWatcher final : public WorldSystem {
public:
    LevelFileWatcher(std::filesystem::path file, std::filesystem::path contentDir, std::filesystem::path assetsDir,
                     std::filesystem::path outDir);

    // Before the input layer: a reload replaces the scene before the frame's touches reach it.
    int frameOrder() const override { return -90; }
    void processInput(World& world) override;

private:
    std::filesystem::file_time_type stamp() const;
    bool bake() const;

    std::filesystem::path file_, content_, assets_, out_;
    std::filesystem::file_time_type seen_;
    int frames_ = 0;
};

}  // namespace quillo
