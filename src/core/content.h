// Where a world's content comes from: the content folder (build list, scenes, templates,
// project settings, localisation) and the folder of assets made at build time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"

namespace quillo {

struct ContentFault {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string text() const;  // "file: object 'path': field 'name': message"
};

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

    std::filesystem::path sceneFile(const std::string& name) const;
    std::filesystem::path templateFile(const std::string& name) const;
    bool hasScene(const std::string& name) const;

    const Json& projectSettings() const { return project_; }
    // Layer names by index (32 entries; unnamed layers are empty).
    const std::vector<std::string>& layerNames() const { return layers_; }
    int layerIndex(std::string_view name) const;  // -1 when unknown

    // Scenes written by the authoring tool take precedence over their sources.
    void setBuiltScenesDir(std::filesystem::path dir) { builtScenes_ = std::move(dir); }

private:
    std::filesystem::path dir_, assetsDir_, builtScenes_;
    std::vector<std::string> scenes_;
    Json project_;
    std::vector<std::string> layers_;
};

// Reads and parses a JSON file; on failure fills `fault` and returns nullopt.
std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentFault& fault);

}  // namespace quillo
