// The loaded sprite atlases of the game, by resource path under the atlas folder ("game",
// "HD/game_HD"), and the reference-atlas redirection: a scene names a reference atlas ("game")
// whose sprites come from its replacement (its HD twin) when one is set, else from itself.
// Missing atlases, sprites and sheets are logged once each; callers draw a placeholder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_lookup.h"

namespace quillo {

class AtlasRegistry {
public:
    AtlasRegistry(std::filesystem::path atlasDir, Log& log);

    const std::filesystem::path& dir() const { return dir_; }

    // Loads `<dir>/<resourcePath>.json` on first use. nullptr (one log line) when the path is
    // not a plain resource name, or the atlas is missing or broken.
    const Atlas* load(const std::string& resourcePath);
    // Whether the resource exists on disk, without loading or logging.
    bool exists(const std::string& resourcePath) const;
    // An atlas already loaded, by its own name ("game_HD"), as draw items carry it.
    const Atlas* loaded(std::string_view atlasName) const;
    // Adds an atlas made elsewhere (tests, generated sheets); its pixels may come with it.
    const Atlas* add(Atlas atlas, std::shared_ptr<const Image> pixels = nullptr);

    // Reference atlases.
    void setReplacement(const std::string& reference, const Atlas* replacement);
    void clearReplacement(const std::string& reference);
    const Atlas* replacement(const std::string& reference) const;
    // The atlas a reference name draws from: its replacement (followed through chains of
    // replacements), else the atlas of that name itself; nullptr when neither exists.
    const Atlas* resolve(const std::string& reference);
    // A sprite of a reference atlas, resolved; an empty lookup (one log line) when missing.
    SpriteLookup sprite(const std::string& reference, const std::string& spriteName);

    // The sheet's pixels, read on first use; nullptr (one log line) when unreadable.
    std::shared_ptr<const Image> pixels(const Atlas& atlas);
    // Forgets the decoded pixels of a sheet read from disk once a window has them as a
    // texture (they come back from disk if asked for again); sheets added with their
    // pixels keep them.
    void releasePixels(const Atlas& atlas);
    // Grows whenever an atlas is loaded or added or a replacement is set or cleared, so that
    // users of resolved atlases (the window's textures, UI sprites) look again only then.
    uint64_t revision() const { return revision_; }

    // Every SD atlas in the folder (top level, no subfolders), by resource path.
    std::vector<std::string> availableAtlases() const;

private:
    struct Entry {
        std::unique_ptr<Atlas> atlas;
        std::shared_ptr<const Image> pixels;
        bool pixelsFailed = false;
        bool pixelsFromDisk = true;
    };
    void reportOnce(const std::string& key, const std::string& text);
    Entry* entryOf(const Atlas& atlas);

    std::filesystem::path dir_;
    Log& log_;
    std::map<std::string, Entry, std::less<>> byPath_;
    std::vector<std::unique_ptr<Atlas>> retired_;
    std::map<std::string, const Atlas*, std::less<>> byName_;
    std::map<std::string, const Atlas*, std::less<>> replacements_;
    std::set<std::string, std::less<>> reported_;
    std::set<std::string, std::less<>> failed_;  // not looked for on disk again
    uint64_t revision_ = 0;
};

// Resource paths are names separated by '/', of letters, digits, '_', '-' and '.', never
// starting with a dot: content cannot reach outside the atlas folder.
bool isPlainResourcePath(std::string_view path);

}  // namespace quillo
