// The fonts one piece of text is drawn with, at one size: the language's primary font,
// plus a fallback font for each character the primary lacks. Splits a line into runs
// of one font each and measures them.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/font_cache.h"
#include "platform/text/font_resolver.h"

namespace quillo {

struct FontRun {
    int font = 0;  // index into FontSet::faces()
    std::string utf8;
    int width = 0;
    bool blank = true;  // spaces only: nothing to draw
};

class FontSet {
public:
    FontSet(FontResolver& resolver, FontCache& cache, std::string_view language, int pixelSize);

    // Empty when the primary font is there; otherwise why not.
    const std::string& error() const { return error_; }

    std::vector<FontRun> runs(std::u32string_view line);
    int width(std::u32string_view text);

    const std::vector<FontFace>& faces() const { return faces_; }
    TTF_Font* font(int index) const { return fonts_[static_cast<std::size_t>(index)].get(); }

    // Shared metrics of every font used so far, so lines mixing fonts share a baseline.
    int ascent() const;
    int descent() const;
    int lineHeight() const;

private:
    int fontFor(char32_t cp, int current);
    int addFont(const FontFace& face, std::shared_ptr<TTF_Font> font);

    FontResolver& resolver_;
    FontCache& cache_;
    int pixelSize_;
    std::string error_;
    std::vector<FontFace> faces_;
    std::vector<std::shared_ptr<TTF_Font>> fonts_;
    std::unordered_map<char32_t, int> chosen_;
};

}  // namespace quillo
