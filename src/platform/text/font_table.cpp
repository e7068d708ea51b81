/*
 * Holds the fixed table that ties each interface language to a font family, a fontconfig language
 * tag and a package name, and answers lookups in it by linear search. Names are compared exactly,
 * including case. The table is constexpr, so the references and spans returned stay valid for the
 * whole run.
 */
#include "platform/text/font_table.h"

#include <algorithm>
#include <array>

namespace quillo {

namespace {

constexpr std::string_view kDejaVuSans = "DejaVu Sans";
constexpr std::string_view kMicroHei = "WenQuanYi Micro Hei";

constexpr std::string_view kDejaVuPackage = "fonts-dejavu-core";
constexpr std::string_view kMicroHeiPackage = "fonts-wqy-microhei";

// The first entry doubles as the answer for unknown names, so moving another language to the front
// changes their font.
constexpr std::array kLanguageFonts{
    LanguageFont{"ENG", kDejaVuSans, "en", kDejaVuPackage}, LanguageFont{"ARA", kDejaVuSans, "ar", kDejaVuPackage},
    LanguageFont{"FRE", kDejaVuSans, "fr", kDejaVuPackage}, LanguageFont{"RUS", kDejaVuSans, "ru", kDejaVuPackage},
    LanguageFont{"SPA", kDejaVuSans, "es", kDejaVuPackage}, LanguageFont{"GER", kDejaVuSans, "de", kDejaVuPackage},
    LanguageFont{"JAP", kMicroHei, "ja", kMicroHeiPackage}, LanguageFont{"KOR", kMicroHei, "ko", kMicroHeiPackage},
    LanguageFont{"CHI", kMicroHei, "zh-cn", kMicroHeiPackage},
};

// The character search adds these to its pattern in this order, so DejaVu Sans is preferred to
// WenQuanYi Micro Hei.
constexpr std::array kFallbackFamilies{kDejaVuSans, kMicroHei};

}  // namespace

std::span<const LanguageFont> languageFonts() { return kLanguageFonts; }

bool isKnownLanguage(std::string_view language) {
    return std::any_of(kLanguageFonts.begin(), kLanguageFonts.end(),
                       [&](const LanguageFont& f) { return f.language == language; });
}

const LanguageFont& languageFont(std::string_view language) {
    auto it = std::find_if(kLanguageFonts.begin(), kLanguageFonts.end(),
                           [&](const LanguageFont& f) { return f.language == language; });
    return it != kLanguageFonts.end() ? *it : kLanguageFonts.front();
}

std::span<const std::string_view> fallbackFamilies() { return kFallbackFamilies; }

}  // namespace quillo
