// The part of FontResolver both lookups share: remembering each answer, and choosing a
// language's primary font (its family, else a font tagged for the language). The lookups
// themselves are font_resolver.cpp (fontconfig) and backend/web/bundled_font_resolver.cpp.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/log.h"
#include "platform/text/font_files.h"
#include "platform/text/font_resolver.h"
#include "platform/text/font_table.h"

namespace quillo {

bool isFontFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Lower-casing lets "FONT.TTF" pass as well as "font.ttf". The character goes through unsigned
    // char because std::tolower is undefined for the negative values a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
}

std::vector<std::filesystem::path> fontFilesIn(const std::string& folder, Log& log) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        log.error("Cannot read the font folder " + quotedName(folder));
        return files;
    }
    // The error_code forms report failures without throwing. When the walk stops on one, the files
    // gathered so far are still returned after the log line.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isFontFile(it->path())) files.push_back(it->path());
    }
    if (error) log.error("Cannot read the font folder " + quotedName(folder) + ": " + error.message());
    // Directory iteration has no defined order, so sorting gives the caller the same sequence for
    // the same files.
    std::sort(files.begin(), files.end());
    return files;
}

std::string quotedName(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<FontFace> FontResolver::primaryFont(std::string_view language) {
    const std::string key(language);
    // A remembered empty answer counts as a hit too, so a language without a font is searched for
    // and logged only once per resolver.
    if (auto it = byLanguage_.find(key); it != byLanguage_.end()) return it->second;
    std::optional<FontFace> face = lookUpPrimary(language);
    byLanguage_.emplace(key, face);
    return face;
}

std::optional<FontFace> FontResolver::fontWithChar(char32_t cp) {
    // As with languages, an empty answer is kept, so a character that no font has costs one
    // search.
    if (auto it = byChar_.find(cp); it != byChar_.end()) return it->second;
    std::optional<FontFace> face = findChar(cp);
    byChar_.emplace(cp, face);
    return face;
}

std::optional<FontFace> FontResolver::lookUpPrimary(std::string_view language) {
    // An unknown name yields the table's first entry, so the search below goes on with that
    // entry's family.
    const LanguageFont& entry = languageFont(language);
    if (!isKnownLanguage(language)) {
        log_.info("Unknown language " + quotedName(language) + ": its text is drawn with the " +
                  quotedName(entry.family) + " font");
    }
    // The exact family wins over a language match: "JAP" asks for WenQuanYi Micro Hei first, then
    // for a font tagged "ja".
    if (auto face = findFamily(entry.family)) return face;
    if (auto face = findLanguage(entry.fontLang)) {
        log_.info("Font " + quotedName(entry.family) + " not found; " + std::string(language) + " text uses " +
                  quotedName(face->family) + " instead (install " + std::string(entry.package) + ")");
        return face;
    }
    log_.error("No font found for language " + quotedName(language) + ": " + missingFontAdvice(entry));
    return std::nullopt;
}

}  // namespace quillo
