/*
 * Keeps a map of atlas names to their replacements, follows it to a final name, and turns resource
 * paths into atlas names.
 */
#include "platform/ui/atlas_library.h"

namespace quillo {

const std::string* AtlasLibrary::replacementOf(const std::string& atlas) const {
    auto it = replacements_.find(atlas);
    return it == replacements_.end() ? nullptr : &it->second;
}

void AtlasLibrary::setReplacement(const std::string& atlas, std::string replacement) {
    // An empty or self-naming replacement removes the entry, so no name ever forwards straight to
    // itself.
    if (replacement.empty() || replacement == atlas) {
        clearReplacement(atlas);
        return;
    }
    replacements_[atlas] = std::move(replacement);
}

void AtlasLibrary::clearReplacement(const std::string& atlas) { replacements_.erase(atlas); }

std::string AtlasLibrary::resolve(const std::string& atlas) const {
    std::string current = atlas;
    // A chain longer than the map would be a loop; stop rather than spin.
    for (size_t hops = 0; hops <= replacements_.size(); ++hops) {
        const std::string* next = replacementOf(current);
        if (!next) return current;
        current = *next;
    }
    // Reached only when names form a loop: with A to B and B to A, three hops are allowed and A
    // resolves to B.
    return current;
}

std::optional<std::string> AtlasLibrary::loadResource(const std::string& path) const {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return std::nullopt;
    // Without an `exists_` callback, every non-empty name is accepted.
    if (exists_ && !exists_(name)) return std::nullopt;
    return name;
}

}  // namespace quillo
