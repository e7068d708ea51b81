// Which font family each interface language is drawn with, and the families tried
// first when a font lacks a character.
#pragma once

#include <span>
#include <string_view>

namespace quillo {

struct LanguageFont {
    std::string_view language;  // the language's name in the localisation data
    std::string_view family;    // fontconfig family name
    std::string_view fontLang;  // fontconfig language tag, for a stand-in when the family is missing
    std::string_view package;   // the Debian package that installs the family
};

std::span<const LanguageFont> languageFonts();

// The entry for a language name; names not in the table get the first (English) entry.
const LanguageFont& languageFont(std::string_view language);
bool isKnownLanguage(std::string_view language);

// Families asked first, in this order, for a character the primary font lacks.
std::span<const std::string_view> fallbackFamilies();

}  // namespace quillo
