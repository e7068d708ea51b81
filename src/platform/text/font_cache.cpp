/*
 * Finds a font by file, face index and pixel size, opens it on a miss and drops the least recently
 * used entry when the cache is full. Failed starts of the library and failed files are remembered,
 * so later calls return null without a new try or a second log line.
 */
#include "platform/text/font_cache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/log.h"

namespace quillo {

// One TTF_Init paired with one TTF_Quit; every open font holds a share of it.
struct FontCache::Library {
    bool ready = TTF_Init() == 0;
    ~Library() {
        if (ready) TTF_Quit();
    }
};

FontCache::FontCache(Log& log, std::size_t capacity) : log_(log), capacity_(std::max<std::size_t>(capacity, 1)) {}

bool FontCache::libraryReady() {
    if (!library_) {
        // Kept even when the start failed: a non-null library_ is what stops a second try.
        library_ = std::make_shared<Library>();
        if (!library_->ready) log_.error(std::string("Cannot start the font library (SDL2_ttf): ") + TTF_GetError());
    }
    return library_->ready;
}

std::shared_ptr<TTF_Font> FontCache::open(const FontFace& face, int pixelSize) {
    if (!libraryReady()) return nullptr;
    if (pixelSize <= 0) {
        log_.error("Font size must be positive, got " + std::to_string(pixelSize));
        return nullptr;
    }
    ++useClock_;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.pixelSize == pixelSize && e.face.path == face.path && e.face.index == face.index;
    });
    if (it != entries_.end()) {
        it->lastUse = useClock_;
        return it->font;
    }

    // The key leaves out the size, so a face that failed at 12 pixels is refused at 40 as well.
    const std::string fileKey = face.path + "#" + std::to_string(face.index);
    if (failedFiles_.count(fileKey)) return nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(face.path, error)) {
        failedFiles_.insert(fileKey);
        log_.error("Font file not found: \"" + face.path + "\"");
        return nullptr;
    }
    TTF_Font* raw = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!raw) {
        failedFiles_.insert(fileKey);
        log_.error("Cannot open font \"" + face.path + "\": " + TTF_GetError());
        return nullptr;
    }
    // The deleter holds a share of the library and closes the font before letting go of it, so
    // TTF_Quit cannot run first.
    std::shared_ptr<TTF_Font> font(raw, [library = library_](TTF_Font* f) { TTF_CloseFont(f); });

    if (entries_.size() >= capacity_) {
        // Capacity is at least 1, so a full cache has an entry to drop: with last uses 5 and 8,
        // the 5 goes.
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries_.erase(oldest);
    }
    entries_.push_back({face, pixelSize, font, useClock_});
    return font;
}

}  // namespace quillo
