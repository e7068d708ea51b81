// Finds font files through fontconfig: the primary font of each interface language, and
// a font for any character the primary font lacks. Lookups are remembered, and a font
// that cannot be found is reported once in the log (font_lookup.cpp, shared by both builds).
// The browser build, which has no fontconfig, looks only at the font files it carries
// (backend/web/bundled_font_resolver.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _FcConfig;

namespace quillo {

class Log;
struct LanguageFont;

struct FontFace {
    std::string path;
    int index = 0;       // face inside a collection (.ttc)
    std::string family;  // fontconfig's first family name for the face
    bool operator==(const FontFace&) const = default;
};

class FontResolver {
public:
    // Searches the fonts installed on the system. Their configuration is read at the first
    // lookup, not here: a scene without text never pays for it.
    explicit FontResolver(Log& log);
    // Searches only the .ttf/.otf/.ttc/.otc files in these folders and their subfolders
    // (fonts shipped with the game, tests).
    FontResolver(Log& log, const std::vector<std::string>& folders);
    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

    // The font a label in this language is drawn with; nothing (and an error in the log)
    // when neither the language's family nor any font for the language is there.
    std::optional<FontFace> primaryFont(std::string_view language);

    // A font that has a glyph for the character, preferring the game's own families.
    std::optional<FontFace> fontWithChar(char32_t cp);

private:
    void addFolder(const std::string& folder);
    std::optional<FontFace> findFamily(std::string_view family);
    std::optional<FontFace> findLanguage(std::string_view fontLang);
    std::optional<FontFace> findChar(char32_t cp);
    std::optional<FontFace> lookUpPrimary(std::string_view language);
    // What the player can do about a language's missing font, for the log.
    std::string missingFontAdvice(const LanguageFont& entry) const;

    // The fontconfig configuration, loaded on first use.
    _FcConfig* config();

    Log& log_;
    _FcConfig* config_ = nullptr;
    bool systemPending_ = false;  // the system's configuration is still to be loaded
    struct Files;  // the faces read without fontconfig; unused where fontconfig is
    std::unique_ptr<Files> files_;
    std::unordered_map<std::string, std::optional<FontFace>> byLanguage_;
    std::unordered_map<char32_t, std::optional<FontFace>> byChar_;
};

}  // namespace quillo
