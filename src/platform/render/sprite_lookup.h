// A sprite found in the atlases, and the same found once and kept: a renderer that draws the
// same names every frame looks them up again only when a name, the registry or its
// replacements (the HD redirection) change, not by name compares under every frame.
#pragma once

#include <cstdint>
#include <string>

namespace quillo {

class AtlasRegistry;
struct Atlas;
struct SpriteFrame;

struct SpriteLookup {
    const Atlas* atlas = nullptr;
    const SpriteFrame* frame = nullptr;
    explicit operator bool() const { return frame != nullptr; }
};

class KeptSpriteLookup {
public:
    // How a miss is told: once in the log (world sprites), or not at all (UI sprites, whose
    // empty or missing names are drawn as their placeholder without a word).
    enum class Misses { Logged, Quiet };

    // The sprite of reference atlas `atlas` named `sprite`, resolved through `registry`
    // (nullptr: nothing found).
    SpriteLookup find(AtlasRegistry* registry, const std::string& atlas, const std::string& sprite, Misses misses);

private:
    const AtlasRegistry* registry_ = nullptr;
    uint64_t revision_ = 0;
    std::string atlasName_, spriteName_;
    SpriteLookup found_;
    bool valid_ = false;
};

}  // namespace quillo
