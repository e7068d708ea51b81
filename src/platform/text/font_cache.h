// Keeps the last few fonts opened with SDL2_ttf, by file, face and pixel size. Fonts are
// shared: one dropped from the cache stays valid for whoever still holds it, and the
// library stays initialised until the last font is closed. The library starts at the first
// font asked for, so a run that draws no text never starts it.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/text/font_resolver.h"

namespace quillo {

class Log;

class FontCache {
public:
    explicit FontCache(Log& log, std::size_t capacity = 16);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at this size (pixels per em); nothing when the file cannot be opened,
    // which is reported in the log once per file.
    std::shared_ptr<TTF_Font> open(const FontFace& face, int pixelSize);

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    struct Library;
    // The library, started on first use; false (reported once) when it cannot start.
    bool libraryReady();
    struct Entry {
        FontFace face;
        int pixelSize = 0;
        std::shared_ptr<TTF_Font> font;
        std::uint64_t lastUse = 0;
    };

    Log& log_;
    std::shared_ptr<Library> library_;  // null until the first font is opened
    std::size_t capacity_;
    std::vector<Entry> entries_;
    std::set<std::string> failedFiles_;
    std::uint64_t useClock_ = 0;
};

}  // namespace quillo
