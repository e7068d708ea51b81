// A content asset named in a scene (an audio clip, a sprite, an atlas, a font). The name is
// what is stored; the platform service of that kind resolves it when it is used.
#pragma once

#include <string>

namespace quillo {

template <class Kind>
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

// Kinds: each names its asset catalogue for content checks.
struct AudioClipAsset { static constexpr const char* kind = "audio"; };
struct SpriteAsset { static constexpr const char* kind = "sprite"; };
struct AtlasAsset { static constexpr const char* kind = "atlas"; };
struct FontAsset { static constexpr const char* kind = "font"; };
struct AnimatorAsset { static constexpr const char* kind = "animator"; };

struct TemplateAsset { static constexpr const char* kind = "template"; };  // content/templates/<name>.json

using AudioClipRef = AssetRef<AudioClipAsset>;
// An object template that a behaviour instantiates (World::instantiate).
using TemplateRef = AssetRef<TemplateAsset>;

// A set of layers, stored as a bit mask; scene files may give it as a number or as names.
struct LayerMask {
    unsigned bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace quillo
