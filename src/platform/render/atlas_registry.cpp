/*
 * Loads atlas tables on demand, keeps them at stable addresses and turns a scene's atlas and
 * sprite names into frames. A lookup runs from sprite() through resolve(), which follows
 * replacements, then tries atlases already loaded by name, then load() from disk. Pixels come
 * later and separately, through pixels(), so a table can be used before its sheet is decoded.
 * Loads, adds and replacement changes move a revision counter on, and KeptSpriteLookup compares it
 * to decide whether its stored result still holds.
 */
#include "platform/render/atlas_registry.h"

#include <algorithm>

#include "platform/render/image_file.h"

namespace quillo {

// Walks the path one '/'-separated part at a time. The loop runs while start <= size, so a
// trailing slash still yields a last, empty part: for "HD/" the second pass starts at 3, the size,
// and is refused. Refusing a leading dot in each part rules out "..", and an absolute path fails
// on its empty first part.
bool isPlainResourcePath(std::string_view path) {
    if (path.empty() || path.size() > 200) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part[0] == '.') return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

AtlasRegistry::AtlasRegistry(std::filesystem::path atlasDir, Log& log) : dir_(std::move(atlasDir)), log_(log) {}

void AtlasRegistry::reportOnce(const std::string& key, const std::string& text) {
    // insert() reports true only for a new key, so repeated lookups of the same fault stay quiet.
    if (reported_.insert(key).second) log_.error(text);
}

const Atlas* AtlasRegistry::load(const std::string& resourcePath) {
    if (auto it = byPath_.find(resourcePath); it != byPath_.end()) return it->second.atlas.get();
    if (failed_.count(resourcePath)) return nullptr;
    // Marked first so that each early return below leaves the path recorded as failed; only the
    // success path takes the mark off again.
    failed_.insert(resourcePath);  // until it has loaded
    if (!isPlainResourcePath(resourcePath)) {
        reportOnce("path:" + resourcePath, "atlas '" + resourcePath + "': not a resource name");
        return nullptr;
    }
    std::filesystem::path file = dir_ / (resourcePath + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        reportOnce("missing:" + resourcePath, "atlas '" + resourcePath + "' is missing: no " + file.string());
        return nullptr;
    }
    std::string error;
    auto atlas = readAtlasFile(file, error);
    if (!atlas) {
        reportOnce("broken:" + resourcePath, "atlas '" + resourcePath + "' is broken: " + error);
        return nullptr;
    }
    failed_.erase(resourcePath);
    // Indexed twice: by resource path for load(), and by the name inside the table for loaded().
    // "HD/game_HD" may thus be found as "game_HD". The atlas is held by pointer, so its address
    // stays valid as the maps grow.
    Entry& e = byPath_[resourcePath];
    e.atlas = std::make_unique<Atlas>(std::move(*atlas));
    byName_[e.atlas->name] = e.atlas.get();
    ++revision_;
    return e.atlas.get();
}

// An atlas already held counts under its path or its own name even if it has no file in the
// folder, as with one passed to add().
bool AtlasRegistry::exists(const std::string& resourcePath) const {
    if (byPath_.count(resourcePath) || byName_.count(resourcePath)) return true;
    if (!isPlainResourcePath(resourcePath)) return false;
    std::error_code ec;
    return std::filesystem::exists(dir_ / (resourcePath + ".json"), ec);
}

const Atlas* AtlasRegistry::loaded(std::string_view atlasName) const {
    auto it = byName_.find(atlasName);
    return it == byName_.end() ? nullptr : it->second;
}

// The atlas's own name serves as its path key, so a later load() of that name returns this one
// without touching the disk. The key is copied before the atlas is moved from.
const Atlas* AtlasRegistry::add(Atlas atlas, std::shared_ptr<const Image> pixels) {
    std::string key = atlas.name;
    Entry& e = byPath_[key];
    // An atlas replaced under the same name stays alive: draw items and lookups may still
    // point at its names.
    if (e.atlas) retired_.push_back(std::move(e.atlas));
    e.atlas = std::make_unique<Atlas>(std::move(atlas));
    // Without pixels the entry is treated like a loaded one: pixels() reads the sheet from
    // imagePath, and releasePixels() may drop it.
    e.pixelsFromDisk = !pixels;
    e.pixels = std::move(pixels);
    e.pixelsFailed = false;
    byName_[e.atlas->name] = e.atlas.get();
    ++revision_;
    return e.atlas.get();
}

void AtlasRegistry::setReplacement(const std::string& reference, const Atlas* replacement) {
    if (!replacement) {
        clearReplacement(reference);
        return;
    }
    auto [it, added] = replacements_.try_emplace(reference, replacement);
    // Setting the same replacement again leaves the revision alone, so kept lookups are not redone
    // for nothing.
    if (!added && it->second == replacement) return;
    it->second = replacement;
    ++revision_;
}

void AtlasRegistry::clearReplacement(const std::string& reference) {
    if (replacements_.erase(reference)) ++revision_;
}

const Atlas* AtlasRegistry::replacement(const std::string& reference) const {
    auto it = replacements_.find(reference);
    return it == replacements_.end() ? nullptr : it->second;
}

// Follows names: with "game" replaced by an atlas named "game_HD", the next hop looks for a
// replacement of "game_HD" and, finding none, stops there. A replacement bearing the name just
// looked up ends the walk at once. With no replacement at all, an atlas loaded under that name
// wins over reading the file of that path.
const Atlas* AtlasRegistry::resolve(const std::string& reference) {
    // A short chain at most; the bound also stops a replacement cycle.
    const Atlas* target = nullptr;
    std::string name = reference;
    for (int hops = 0; hops < 8; ++hops) {
        const Atlas* next = replacement(name);
        if (!next) break;
        target = next;
        if (next->name == name) break;
        name = next->name;
    }
    if (target) return target;
    if (const Atlas* own = loaded(reference)) return own;
    return load(reference);
}

SpriteLookup AtlasRegistry::sprite(const std::string& reference, const std::string& spriteName) {
    const Atlas* atlas = resolve(reference);
    if (!atlas) return {};
    const SpriteFrame* frame = atlas->find(spriteName);
    if (!frame) {
        reportOnce("sprite:" + atlas->name + "/" + spriteName,
                   "sprite '" + spriteName + "' is not in atlas '" + atlas->name + "'");
        // The atlas is still returned with a null frame, so a caller can tell a missing sprite
        // from a missing atlas.
        return {atlas, nullptr};
    }
    return {atlas, frame};
}

// Repeats the last answer while registry, revision and both names are unchanged. Misses are kept
// too, so an absent sprite is not searched for again until the revision moves. Without a registry
// the answer is empty and the revision is not compared.
SpriteLookup KeptSpriteLookup::find(AtlasRegistry* registry, const std::string& atlas, const std::string& sprite,
                                    Misses misses) {
    if (valid_ && registry_ == registry && (!registry || revision_ == registry->revision()) && atlasName_ == atlas &&
        spriteName_ == sprite)
        return found_;
    valid_ = true;
    registry_ = registry;
    atlasName_ = atlas;
    spriteName_ = sprite;
    found_ = {};
    if (registry && misses == Misses::Logged) {
        found_ = registry->sprite(atlas, sprite);
    } else if (registry) {
        found_.atlas = registry->resolve(atlas);
        found_.frame = found_.atlas ? found_.atlas->find(sprite) : nullptr;
    }
    // Loading an atlas on the way moves the revision on; what was found stands for it.
    revision_ = registry ? registry->revision() : 0;
    return found_;
}

// Matches by address, not name: a copy of an atlas, or one retired by add(), has no entry and so
// gets no pixels.
AtlasRegistry::Entry* AtlasRegistry::entryOf(const Atlas& atlas) {
    for (auto& [path, e] : byPath_)
        if (e.atlas.get() == &atlas) return &e;
    return nullptr;
}

std::shared_ptr<const Image> AtlasRegistry::pixels(const Atlas& atlas) {
    Entry* e = entryOf(atlas);
    if (!e) return nullptr;
    // After a failure this returns null without reading the file again; add() under the same key
    // clears the mark.
    if (e->pixels || e->pixelsFailed) return e->pixels;
    std::string error;
    auto image = readImageFile(atlas.imagePath, error);
    // Frame rectangles are in pixels of the size the table states, so a sheet of another size
    // would cut the wrong areas. It is refused like an unreadable one.
    if (image && (image->width != atlas.width || image->height != atlas.height)) {
        error = "sheet " + atlas.imagePath.string() + " is " + std::to_string(image->width) + "x" +
                std::to_string(image->height) + ", its table says " + std::to_string(atlas.width) + "x" +
                std::to_string(atlas.height);
        image.reset();
    }
    if (!image) {
        e->pixelsFailed = true;
        reportOnce("pixels:" + atlas.name, "atlas '" + atlas.name + "' has no usable sheet: " + error);
        return nullptr;
    }
    e->pixels = std::move(image);
    return e->pixels;
}

void AtlasRegistry::releasePixels(const Atlas& atlas) {
    Entry* e = entryOf(atlas);
    // Drops only the registry's share; anyone still holding the pointer keeps the image alive.
    if (e && e->pixelsFromDisk) e->pixels.reset();
}

std::vector<std::string> AtlasRegistry::availableAtlases() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting gives the same list on each machine.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillo
