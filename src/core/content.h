// Where a world's content comes from: the content folder (build list, scenes, templates,
// project settings, localisation) and the folder of assets made at build time.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content_fault.h"
#include "core/json_fwd.h"

namespace quillo {

// A build-list entry: a file name in the scenes folder, never a path out of it.
bool isPlainSceneName(std::string_view name);

class Content {
public:
    // Reads build.json and project.json; faults there are returned, not thrown.
    static std::optional<Content> open(const std::filesystem::path& contentDir,
                                       const std::filesystem::path& assetsDir,
                                       std::vector<ContentFault>& faults);

    const std::filesystem::path& dir() const { return dir_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const std::vector<std::string>& buildList() const { return scenes_; }
    int buildIndexOf(std::string_view sceneName) const;  // -1 when not in the build list
    const std::string* sceneAt(int index) const;

    // The file a scene is read from: its built copy, else its level file, else its scene file.
    std::filesystem::path sceneFile(const std::string& name) const;
    // The file an author edits for the scene: its level file, else its scene file.
    std::filesystem::path sourceFile(const std::string& name) const;
    std::filesystem::path templateFile(const std::string& name) const;
    std::filesystem::path pieceFile(const std::string& name) const;
    // content/levels/<name>.json, or the file given by useLevelFile; empty when there is none.
    std::filesystem::path levelFile(const std::string& name) const;
    bool hasScene(const std::string& name) const;
    // The scene as the loader reads it: a level file comes expanded. Nullopt on faults.
    std::optional<Json> sceneDocument(const std::string& name, std::vector<ContentFault>& faults) const;
    // Plays `file` as the level `name` (authoring: a level file outside the content folder).
    void useLevelFile(const std::string& name, std::filesystem::path file) { levelFiles_[name] = std::move(file); }

    const Json& projectSettings() const;  // null without a project.json
    // Layer names by index (32 entries; unnamed layers are empty).
    const std::vector<std::string>& layerNames() const { return layers_; }
    int layerIndex(std::string_view name) const;  // -1 when unknown

    // Scenes written by the authoring tool take precedence over their sources.
    void setBuiltScenesDir(std::filesystem::path dir) { builtScenes_ = std::move(dir); }

private:
    std::filesystem::path dir_, assetsDir_, builtScenes_;
    std::vector<std::string> scenes_;
    std::shared_ptr<const Json> project_;  // held apart so this header need not read nlohmann/json
    std::vector<std::string> layers_;
    std::map<std::string, std::filesystem::path> levelFiles_;
};

// Limits on every content document, so that no reader can be made to run out of stack or
// time: the largest content file is some 30 kB, the deepest some 20 levels.
inline constexpr std::size_t kMaxContentFileBytes = 4u << 20;
inline constexpr int kMaxJsonDepth = 128;
inline constexpr std::size_t kMaxJsonItems = 100000;

// Reads and parses a JSON file; on failure fills `fault` and returns nullopt. Never throws:
// bad JSON, numbers out of range and documents past the limits above are faults.
std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentFault& fault);
// The same for text already in memory (fault.file is left to the caller).
std::optional<Json> parseJsonText(std::string_view text, ContentFault& fault);

}  // namespace quillo
