/*
 * Answers the resolver's three searches (by family, by language tag, by character) with
 * fontconfig. Each one builds a pattern, has fontconfig rank the available fonts against it, and
 * takes the first ranked font that passes an exact test, because a ranking also contains fonts
 * that do not meet the request. The searches share one configuration, which is either the
 * system's, loaded at the first search, or a private one filled from given folders in the
 * constructor. If there is no configuration, the ranking is null and the searches find nothing.
 */
#include "platform/text/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "core/log.h"
#include "platform/text/font_files.h"
#include "platform/text/font_table.h"

namespace quillo {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

// The result points into `storage`, so it is valid only until that string is changed or destroyed.
// The copy also supplies the terminating zero that a string_view does not promise.
const FcChar8* fc(std::string_view text, std::string& storage) {
    storage.assign(text);
    return reinterpret_cast<const FcChar8*>(storage.c_str());
}

// A pattern for an upright face of normal weight, on top of what `fill` asks for.
PatternPtr regularPattern(const std::function<void(FcPattern*)>& fill) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    fill(pattern.get());
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    return pattern;
}

// The installed fonts, best match for the pattern first.
FontSetPtr sortedFonts(FcConfig* config, FcPattern* pattern) {
    if (!config || !pattern) return nullptr;
    // Fontconfig expects the configuration's rules and then the defaults to be applied before
    // sorting. The rules may add families to the pattern, one more reason to test the results.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. With trimming, fonts that add no new characters to those ranked
    // before them would be dropped, perhaps including the one the caller's test is looking for.
    return FontSetPtr(FcFontSort(config, pattern, FcFalse, nullptr, &result));
}

std::optional<FontFace> toFace(FcPattern* font) {
    FcChar8* file = nullptr;
    // Only the path is essential: without it there is no face, while a missing index stays 0 and a
    // missing family stays empty.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFace face;
    face.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family) {
        face.family = reinterpret_cast<const char*>(family);
    }
    return face;
}

// A font can carry several family names, so each is compared, ignoring case, until fontconfig
// reports no value at the next position.
bool hasFamily(FcPattern* font, std::string_view family) {
    std::string wanted(family);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) return true;
    }
    return false;
}

// The first font of the sorted set that passes the test, as a face.
std::optional<FontFace> firstFont(FcFontSet* fonts, const std::function<bool(FcPattern*)>& accept) {
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        if (!accept(fonts->fonts[i])) continue;
        // An accepted font without a file path does not end the search; the next one is tried.
        if (auto face = toFace(fonts->fonts[i])) return face;
    }
    return std::nullopt;
}

}  // namespace

// Completed here because destroying the unique_ptr member needs the full type.
struct FontResolver::Files {};

FontResolver::FontResolver(Log& log) : log_(log), systemPending_(true) {}

FcConfig* FontResolver::config() {
    if (systemPending_) {
        // Cleared before loading, so a failed load is neither retried nor logged again at later
        // lookups.
        systemPending_ = false;
        config_ = FcInitLoadConfigAndFonts();
        if (!config_) log_.error("Cannot load the system's font configuration (fontconfig): no text can be drawn");
    }
    return config_;
}

// systemPending_ keeps its default of false, so config() returns this private configuration and
// never loads the system's.
FontResolver::FontResolver(Log& log, const std::vector<std::string>& folders) : log_(log), config_(FcConfigCreate()) {
    if (!config_) {
        log_.error("Cannot create a font configuration (fontconfig): no text can be drawn");
        return;
    }
    FcConfigBuildFonts(config_);
    for (const std::string& folder : folders) addFolder(folder);
}

// Adds the folder's font files one by one: scanning the folder as a whole would make
// fontconfig try to write a cache next to it.
void FontResolver::addFolder(const std::string& folder) {
    for (const std::filesystem::path& file : fontFilesIn(folder, log_)) {
        if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            log_.error("Cannot read the font file " + quotedName(file.string()));
        }
    }
}

FontResolver::~FontResolver() {
    // Both ways of obtaining config_ hand over ownership, so it is released here; it is null if no
    // lookup came or creation failed.
    if (config_) FcConfigDestroy(config_);
}

std::string FontResolver::missingFontAdvice(const LanguageFont& entry) const {
    return "install the " + quotedName(entry.family) + " font (" + std::string(entry.package) + ")";
}

std::optional<FontFace> FontResolver::findFamily(std::string_view family) {
    std::string storage;
    PatternPtr pattern = regularPattern([&](FcPattern* p) { FcPatternAddString(p, FC_FAMILY, fc(family, storage)); });
    FontSetPtr fonts = sortedFonts(config(), pattern.get());
    // A missing family still produces a ranking of other fonts; this test turns that into "not
    // found".
    return firstFont(fonts.get(), [&](FcPattern* font) { return hasFamily(font, family); });
}

std::optional<FontFace> FontResolver::findLanguage(std::string_view fontLang) {
    std::string storage;
    // Both lambdas below use this pointer, so `storage` must stay unchanged until the search is
    // over.
    const FcChar8* lang = fc(fontLang, storage);
    PatternPtr pattern = regularPattern([&](FcPattern* p) { FcPatternAddString(p, FC_LANG, lang); });
    FontSetPtr fonts = sortedFonts(config(), pattern.get());
    return firstFont(fonts.get(), [&](FcPattern* font) {
        FcLangSet* langs = nullptr;
        // A font for the same language in another territory is accepted too; only a different
        // language is refused.
        return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
               FcLangSetHasLang(langs, lang) != FcLangDifferentLang;
    });
}

std::optional<FontFace> FontResolver::findChar(char32_t cp) {
    CharSetPtr chars(FcCharSetCreate());
    if (!chars) return std::nullopt;
    FcCharSetAddChar(chars.get(), cp);
    std::string storage;
    PatternPtr pattern = regularPattern([&](FcPattern* p) {
        // One buffer serves all the families because FcPatternAddString copies its text. The order
        // of adding is the order of preference.
        for (std::string_view family : fallbackFamilies()) FcPatternAddString(p, FC_FAMILY, fc(family, storage));
        FcPatternAddCharSet(p, FC_CHARSET, chars.get());
    });
    FontSetPtr fonts = sortedFonts(config(), pattern.get());
    return firstFont(fonts.get(), [&](FcPattern* font) {
        FcCharSet* has = nullptr;
        // A preferred family can rank high without having the character, so the font's own
        // character set decides.
        return FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, cp);
    });
}

}  // namespace quillo
