// Reference atlases: a scene names an atlas, and the name may forward to a replacement atlas
// (its high-definition twin, say). The library keeps the replacements for the whole run, so
// they carry over between scenes as shared assets do.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quillo {

class AtlasLibrary {
public:
    // Tells whether an atlas of that name exists among the built assets.
    using Exists = std::function<bool(const std::string& atlasName)>;
    explicit AtlasLibrary(Exists exists = {}) : exists_(std::move(exists)) {}

    const std::string* replacementOf(const std::string& atlas) const;
    void setReplacement(const std::string& atlas, std::string replacement);
    void clearReplacement(const std::string& atlas);
    // The atlas drawn for a name: its replacements followed to the end.
    std::string resolve(const std::string& atlas) const;
    // An atlas by resource path ("HD/Menu_HD" names the atlas "Menu_HD"); nullopt when missing.
    std::optional<std::string> loadResource(const std::string& path) const;

private:
    Exists exists_;
    std::map<std::string, std::string, std::less<>> replacements_;
};

}  // namespace quillo
