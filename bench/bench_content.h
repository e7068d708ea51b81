// What every bench world stands on: a registry with the core types, a silent log, and
// content opened on a temporary folder with an empty build list and the given templates.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/core_types.h"
#include "core/log.h"
#include "core/registry.h"

namespace quillo::bench {

struct BenchContent {
    Registry registry;
    Log log;
    std::optional<Content> content;

    // `label` names the folder; `templates` maps template names to their JSON; `assets` is
    // where sprites and sounds are read from (the folder itself when empty).
    explicit BenchContent(const std::string& label, const std::map<std::string, std::string>& templates = {},
                          const std::filesystem::path& assets = {}) {
        auto dir = std::filesystem::temp_directory_path() / ("quillo-" + label + "-bench-content");
        std::filesystem::create_directories(dir / "templates");
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
        for (auto& [name, json] : templates) std::ofstream(dir / "templates" / (name + ".json")) << json;
        log.setEcho(false);
        registerCoreTypes(registry);
        std::vector<ContentFault> faults;
        content = Content::open(dir, assets.empty() ? dir : assets, faults);
    }
};

}  // namespace quillo::bench
