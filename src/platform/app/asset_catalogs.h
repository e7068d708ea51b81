// Several asset catalogues behind the one world service: each answers the kinds it was added
// for (rendering: atlas, sprite, animator; audio: audio...). Kinds nobody answers pass.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/asset_catalog.h"

namespace quillo {

class AssetCatalogs : public AssetCatalog {
public:
    void add(std::string kind, const AssetCatalog& catalog) { entries_.emplace_back(std::move(kind), &catalog); }
    bool has(std::string_view kind, const std::string& name) const override {
        for (auto& [k, catalog] : entries_)
            if (k == kind) return catalog->has(kind, name);
        return true;
    }

private:
    std::vector<std::pair<std::string, const AssetCatalog*>> entries_;
};

}  // namespace quillo
