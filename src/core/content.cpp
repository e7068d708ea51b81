#include "core/content.h"

#include "core/level_file.h"

#include <fstream>
#include <sstream>

namespace quillo {

std::string ContentFault::text() const {
    std::string out = file;
    if (!objectPath.empty()) out += ": object '" + objectPath + "'";
    if (!field.empty()) out += ": field '" + field + "'";
    out += ": " + message;
    return out;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentFault& fault) {
    fault.file = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault.message = "cannot open file";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return Json::parse(buffer.str());
    } catch (const Json::parse_error& e) {
        fault.message = std::string("bad JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<Content> Content::open(const std::filesystem::path& contentDir,
                                     const std::filesystem::path& assetsDir,
                                     std::vector<ContentFault>& faults) {
    Content c;
    c.dir_ = contentDir;
    c.assetsDir_ = assetsDir;
    ContentFault fault;
    auto build = readJsonFile(contentDir / "build.json", fault);
    if (!build) {
        faults.push_back(fault);
        return std::nullopt;
    }
    const Json* scenes = build->is_object() && build->contains("scenes") ? &(*build)["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        faults.push_back({fault.file, "", "scenes", "expected a list of scene names"});
        return std::nullopt;
    }
    for (auto& s : *scenes) {
        if (!s.is_string()) {
            faults.push_back({fault.file, "", "scenes", "every entry must be a scene name"});
            return std::nullopt;
        }
        c.scenes_.push_back(s.get<std::string>());
    }

    c.layers_.assign(32, "");
    c.layers_[0] = "Default";
    if (std::filesystem::exists(contentDir / "project.json")) {
        auto project = readJsonFile(contentDir / "project.json", fault);
        if (!project) {
            faults.push_back(fault);
            return std::nullopt;
        }
        c.project_ = *project;
        if (c.project_.contains("layers")) {
            const Json& layers = c.project_["layers"];
            if (!layers.is_array() || layers.size() > 32) {
                faults.push_back({fault.file, "", "layers", "expected a list of at most 32 layer names"});
                return std::nullopt;
            }
            for (size_t i = 0; i < layers.size(); ++i) {
                if (!layers[i].is_string()) {
                    faults.push_back({fault.file, "", "layers", "layer names must be strings"});
                    return std::nullopt;
                }
                c.layers_[i] = layers[i].get<std::string>();
            }
        }
    }
    return c;
}

int Content::buildIndexOf(std::string_view sceneName) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == sceneName) return static_cast<int>(i);
    return -1;
}

const std::string* Content::sceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[static_cast<size_t>(index)];
}

std::filesystem::path Content::sceneFile(const std::string& name) const {
    if (!builtScenes_.empty()) {
        auto built = builtScenes_ / (name + ".json");
        if (std::filesystem::exists(built)) return built;
    }
    return sourceFile(name);
}

std::filesystem::path Content::sourceFile(const std::string& name) const {
    auto level = levelFile(name);
    if (!level.empty()) return level;
    return dir_ / "scenes" / (name + ".json");
}

std::filesystem::path Content::pieceFile(const std::string& name) const {
    return dir_ / "pieces" / (name + ".json");
}

std::filesystem::path Content::levelFile(const std::string& name) const {
    auto given = levelFiles_.find(name);
    if (given != levelFiles_.end()) return given->second;
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return {};
    auto file = dir_ / "levels" / (name + ".json");
    return std::filesystem::exists(file) ? file : std::filesystem::path();
}

std::optional<Json> Content::sceneDocument(const std::string& name, std::vector<ContentFault>& faults) const {
    auto file = sceneFile(name);
    ContentFault fault;
    auto document = readJsonFile(file, fault);
    if (!document) {
        faults.push_back(fault);
        return std::nullopt;
    }
    if (file != levelFile(name)) return document;
    Json expanded = expandLevelFile(*this, *document, file.string(), faults);
    if (expanded.is_null()) return std::nullopt;
    return expanded;
}

std::filesystem::path Content::templateFile(const std::string& name) const {
    return dir_ / "templates" / (name + ".json");
}

bool Content::hasScene(const std::string& name) const { return std::filesystem::exists(sceneFile(name)); }

int Content::layerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace quillo
