// Answers the "template" asset kind: a template exists when its file is in the content
// folder, so scenes naming a missing template fail their content check.
#pragma once

#include "core/asset_catalog.h"
#include "core/content.h"

namespace quillo {

class TemplateCatalog final : public AssetCatalog {
public:
    explicit TemplateCatalog(const Content& content) : content_(content) {}
    bool has(std::string_view, const std::string& name) const override {
        bool plain = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                     name.find("..") == std::string::npos;
        return plain && std::filesystem::exists(content_.templateFile(name));
    }

private:
    const Content& content_;
};

}  // namespace quillo
