// Answers content checks for the rendering kinds: "atlas" (a resource under the atlas folder),
// "sprite" (a sprite of any SD atlas there) and "animator" (a controller file).
#pragma once

#include <set>
#include <string>

#include "core/asset_catalog.h"

namespace quillo {

class AtlasRegistry;
class AnimatorLibrary;

class RenderAssetCatalog : public AssetCatalog {
public:
    RenderAssetCatalog(AtlasRegistry& atlases, AnimatorLibrary& animators) : atlases_(atlases), animators_(animators) {}
    static bool answers(std::string_view kind) { return kind == "atlas" || kind == "sprite" || kind == "animator"; }
    // Other kinds are not this catalogue's to judge: they pass.
    bool has(std::string_view kind, const std::string& name) const override;

private:
    AtlasRegistry& atlases_;
    AnimatorLibrary& animators_;
};

}  // namespace quillo
