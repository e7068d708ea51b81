// Answers content checks for "audio" asset names from the sound folder of the assets; any
// other kind goes to the next catalogue in the chain (or passes when there is none).
#pragma once

#include <filesystem>

#include "core/asset_catalog.h"

namespace quillo {

class AudioClipCatalog final : public AssetCatalog {
public:
    explicit AudioClipCatalog(std::filesystem::path assetsDir, const AssetCatalog* next = nullptr)
        : assetsDir_(std::move(assetsDir)), next_(next) {}
    bool has(std::string_view kind, const std::string& name) const override;

private:
    std::filesystem::path assetsDir_;
    const AssetCatalog* next_;
};

}  // namespace quillo
