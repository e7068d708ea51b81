/*
 * Assigns each character of a line to a font and groups neighbours with the same font into
 * measured runs. The primary font is opened at construction and sits at index 0; fallbacks are
 * appended as characters need them, so indices already handed out stay valid. If the primary
 * cannot be had, error() is set and runs() returns nothing. The vertical metrics cover the fonts
 * added so far, so they are final only once all the text has been through runs().
 */
#include "platform/text/font_runs.h"

#include <algorithm>

#include "platform/text/char_classes.h"
#include "platform/text/utf8.h"

namespace quillo {

namespace {

constexpr int kPrimary = 0;

// Besides the Arabic marks, this covers U+0300 to U+036F only; other characters are treated as
// ordinary ones.
bool isCombiningMark(char32_t cp) { return isArabicDiacritic(cp) || (cp >= 0x0300 && cp <= 0x036F); }

bool isDrawnNothing(char32_t cp) { return cp < 0x20 || cp == 0x7F || isInvisibleFormat(cp); }

}  // namespace

FontSet::FontSet(FontResolver& resolver, FontCache& cache, std::string_view language, int pixelSize)
    : resolver_(resolver), cache_(cache), pixelSize_(pixelSize) {
    const std::optional<FontFace> face = resolver_.primaryFont(language);
    if (!face) {
        error_ = "No font found for language \"" + std::string(language) + "\"";
        return;
    }
    std::shared_ptr<TTF_Font> font = cache_.open(*face, pixelSize_);
    if (!font) {
        error_ = "Cannot open the font \"" + face->path + "\" for language \"" + std::string(language) + "\"";
        return;
    }
    addFont(*face, std::move(font));
}

int FontSet::addFont(const FontFace& face, std::shared_ptr<TTF_Font> font) {
    // Different characters can lead to the same face. Reusing its index keeps faces_ and fonts_
    // parallel and free of duplicates.
    auto it = std::find(faces_.begin(), faces_.end(), face);
    if (it != faces_.end()) return static_cast<int>(it - faces_.begin());
    faces_.push_back(face);
    fonts_.push_back(std::move(font));
    return static_cast<int>(faces_.size() - 1);
}

int FontSet::fontFor(char32_t cp, int current) {
    // A mark stays with the letter it sits on when that font has it.
    if (current >= 0 && isCombiningMark(cp) && TTF_GlyphIsProvided32(font(current), cp)) return current;
    // Spaces go to the primary without asking it, so a space between two fallback words ends the
    // fallback run.
    if (cp == U' ' || TTF_GlyphIsProvided32(font(kPrimary), cp)) return kPrimary;
    if (auto it = chosen_.find(cp); it != chosen_.end()) return it->second;

    int chosen = kPrimary;  // no font has it: the primary draws its missing-glyph box
    if (const std::optional<FontFace> face = resolver_.fontWithChar(cp)) {
        // The opened font is asked again, since the resolver's answer alone does not prove that
        // SDL_ttf can open the file and finds the glyph.
        if (std::shared_ptr<TTF_Font> font = cache_.open(*face, pixelSize_); font && TTF_GlyphIsProvided32(font.get(), cp)) {
            chosen = addFont(*face, std::move(font));
        }
    }
    chosen_.emplace(cp, chosen);
    return chosen;
}

std::vector<FontRun> FontSet::runs(std::u32string_view line) {
    std::vector<FontRun> runs;
    if (fonts_.empty()) return runs;
    std::u32string pending;
    int pendingFont = -1;
    bool pendingBlank = true;
    auto flush = [&] {
        if (pending.empty()) return;
        FontRun run{pendingFont, encodeUtf8(pending), 0, pendingBlank};
        int h = 0;
        // A run that cannot be measured is kept with width 0.
        if (TTF_SizeUTF8(font(pendingFont), run.utf8.c_str(), &run.width, &h) != 0) run.width = 0;
        runs.push_back(std::move(run));
        pending.clear();
        pendingBlank = true;
    };
    for (char32_t cp : line) {
        if (cp == U'\t') cp = U' ';
        if (isDrawnNothing(cp)) continue;
        const int chosen = fontFor(cp, pendingFont);
        if (chosen != pendingFont) {
            // flush() labels the run with pendingFont, so it must come before the change. If only
            // the middle letter of three needs a first fallback, the runs have fonts 0, 1, 0.
            flush();
            pendingFont = chosen;
        }
        pending.push_back(cp);
        if (!isBreakSpace(cp)) pendingBlank = false;
    }
    flush();
    return runs;
}

int FontSet::width(std::u32string_view text) {
    int total = 0;
    for (const FontRun& run : runs(text)) total += run.width;
    return total;
}

int FontSet::ascent() const {
    int value = 0;
    for (const auto& font : fonts_) value = std::max(value, TTF_FontAscent(font.get()));
    return value;
}

int FontSet::descent() const {
    int value = 0;
    // SDL_ttf gives the descent as a negative number below the baseline: -5 becomes 5 here.
    for (const auto& font : fonts_) value = std::max(value, -TTF_FontDescent(font.get()));
    return value;
}

int FontSet::lineHeight() const {
    if (fonts_.empty()) return 0;
    return std::max(TTF_FontLineSkip(fonts_.front().get()), ascent() + descent());
}

}  // namespace quillo
