/*
 * Polls one level file's write time from the world's input step and, on a change, runs this same
 * program again as a bake before reloading the scene. The game waits while the child process runs,
 * and its exit code decides whether the reload happens.
 */
#include "app/level_file_watcher.h"

#include <iostream>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "app/scene_bake.h"

extern char** environ;

namespace quillo {

namespace {
constexpr int kFramesBetweenLooks = 20;
}

LevelFileWatcher::LevelFileWatcher(std::filesystem::path file, std::filesystem::path contentDir,
                                   std::filesystem::path assetsDir, std::filesystem::path outDir)
    : file_(std::move(file)), content_(std::move(contentDir)), assets_(std::move(assetsDir)), out_(std::move(outDir)) {
    // Taken at construction, so the file as it first stands does not count as a change.
    seen_ = stamp();
}

std::filesystem::file_time_type LevelFileWatcher::stamp() const {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(file_, ec);
    return ec ? std::filesystem::file_time_type{} : t;
}

bool LevelFileWatcher::bake() const {
    std::vector<std::string> words = {"/proc/self/exe", "bake", "--level", file_.string(), "--content",
                                      content_.string(), "--assets", assets_.string(), "--out", out_.string()};
    std::vector<char*> argv;
    // These pointers reach into the strings of words, which must stay alive and unaltered until
    // the spawn is done.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "play-level: cannot start the bake\n";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void LevelFileWatcher::processInput(World& world) {
    if (++frames_ < kFramesBetweenLooks) return;
    frames_ = 0;
    auto now = stamp();
    if (now == seen_) return;
    // Remembered before the bake, so a level that fails is not baked again until its time changes
    // once more.
    seen_ = now;
    std::cerr << "play-level: " << file_.string() << " changed, baking it again\n";
    if (bake()) world.loadScene(levelNameOfFile(file_));
    else std::cerr << "play-level: the level keeps running as it was; mend the faults above and save again\n";
}

}  // namespace quillo
