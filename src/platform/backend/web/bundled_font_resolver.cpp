// FontResolver's lookup for the browser build: no fontconfig there, so the faces are the font
// files the page carries (QUILLO_BUNDLED_FONTS), read once with FreeType for their family
// names and their characters. Remembering answers and choosing the primary font are shared
// with the desktop (platform/text/font_lookup.cpp).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/log.h"
#include "platform/text/font_resolver.h"
#include "platform/text/font_files.h"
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
    for (const std::filesystem::path& path : fontFilesIn(folder, log_)) {
        long count = 1;
        for (long index = 0; index < count; ++index) {
            FT_Face ft = nullptr;
            if (FT_New_Face(files_->library, path.c_str(), index, &ft) != 0) {
                log_.error("Cannot read the font file " + quotedName(path.string()));
                break;
            }
            count = ft->num_faces;
            FontFace face{path.string(), static_cast<int>(index), ft->family_name ? ft->family_name : ""};
            files_->faces.push_back({face, ft});
        }
    }
}

std::string FontResolver::missingFontAdvice(const LanguageFont& entry) const {
    return "the page carries no " + quotedName(entry.family) + " font";
}

std::optional<FontFace> FontResolver::findFamily(std::string_view family) {
    for (const Files::Face& f : files_->faces)
        if (sameName(f.face.family, family)) return f.face;
    return std::nullopt;
}

// The carried files have no language tags to go by; a missing family has no stand-in.
std::optional<FontFace> FontResolver::findLanguage(std::string_view) { return std::nullopt; }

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
