// The languages the game offers; each value's name is the language's name in the
// localisation data.
#pragma once

#include <cstdint>
#include <string>

namespace quillo {

enum class Languages : std::int32_t { ENG = 0, ARA = 1, FRE = 2, RUS = 3, SPA = 4, GER = 5, JAP = 6, KOR = 7, CHI = 8 };

// "ENG", "ARA"...; empty for a number outside the enumeration.
std::string languageName(Languages language);

}  // namespace quillo
