// FontResolver for the browser build: no fontconfig there, so the faces are the font files the
// page carries (QUILLO_BUNDLED_FONTS), read once with FreeType for their family names and
// their characters.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/log.h"
#include "platform/text/font_resolver.h"
#include "platform/text/font_table.h"

namespace quillo {

struct FontResolver::Files {
    FT_Library library = nullptr;
    struct Face {
        FontFace face;
        FT_Face ft = nullptr;
    };
    std::vector<Face> faces;
    ~Files() {
        for (Face& f : faces) FT_Done_Face(f.ft);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isFontFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

FontResolver::FontResolver(Log& log) : FontResolver(log, {QUILLO_BUNDLED_FONTS}) {}

FontResolver::FontResolver(Log& log, const std::vector<std::string>& folders)
    : log_(log), files_(std::make_unique<Files>()) {
    if (FT_Init_FreeType(&files_->library) != 0) {
        files_->library = nullptr;
        log_.error("Cannot start FreeType: no text can be drawn");
        return;
    }
    for (const std::string& folder : folders) addFolder(folder);
}

FontResolver::~FontResolver() = default;

void FontResolver::addFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        log_.error("Cannot read the font folder " + inQuotes(folder));
        return;
    }
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isFontFile(it->path())) paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        long count = 1;
        for (long index = 0; index < count; ++index) {
            FT_Face ft = nullptr;
            if (FT_New_Face(files_->library, path.c_str(), index, &ft) != 0) {
                log_.error("Cannot read the font file " + inQuotes(path.string()));
                break;
            }
            count = ft->num_faces;
            FontFace face{path.string(), static_cast<int>(index), ft->family_name ? ft->family_name : ""};
            files_->faces.push_back({face, ft});
        }
    }
}

std::optional<FontFace> FontResolver::primaryFont(std::string_view language) {
    const std::string key(language);
    if (auto it = byLanguage_.find(key); it != byLanguage_.end()) return it->second;
    std::optional<FontFace> face = lookUpPrimary(language);
    byLanguage_.emplace(key, face);
    return face;
}

std::optional<FontFace> FontResolver::lookUpPrimary(std::string_view language) {
    const LanguageFont& entry = languageFont(language);
    if (!isKnownLanguage(language)) {
        log_.info("Unknown language " + inQuotes(language) + ": its text is drawn with the " +
                  inQuotes(entry.family) + " font");
    }
    if (auto face = findFamily(entry.family)) return face;
    log_.error("No font found for language " + inQuotes(language) + ": the page carries no " + inQuotes(entry.family) +
               " font");
    return std::nullopt;
}

std::optional<FontFace> FontResolver::findFamily(std::string_view family) {
    for (const Files::Face& f : files_->faces)
        if (sameName(f.face.family, family)) return f.face;
    return std::nullopt;
}

// The carried files have no language tags to go by; a missing family has no stand-in.
std::optional<FontFace> FontResolver::findLanguage(std::string_view) { return std::nullopt; }

std::optional<FontFace> FontResolver::fontWithChar(char32_t cp) {
    if (auto it = byChar_.find(cp); it != byChar_.end()) return it->second;
    std::optional<FontFace> face = findChar(cp);
    byChar_.emplace(cp, face);
    return face;
}

std::optional<FontFace> FontResolver::findChar(char32_t cp) {
    auto has = [cp](const Files::Face& f) { return FT_Get_Char_Index(f.ft, cp) != 0; };
    for (std::string_view family : fallbackFamilies())
        for (const Files::Face& f : files_->faces)
            if (sameName(f.face.family, family) && has(f)) return f.face;
    for (const Files::Face& f : files_->faces)
        if (has(f)) return f.face;
    return std::nullopt;
}

}  // namespace quillo
