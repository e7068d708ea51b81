/*
 * Looks up a language's name in a table whose order must follow the enumeration's numbers.
 */
#include "display/languages.h"

#include <array>

namespace quillo {

std::string languageName(Languages language) {
    static constexpr std::array<const char*, 9> kNames = {"ENG", "ARA", "FRE", "RUS", "SPA", "GER", "JAP", "KOR", "CHI"};
    // A negative number wraps to a huge index, so the single comparison below rejects both ends.
    auto index = static_cast<std::size_t>(static_cast<std::int32_t>(language));
    return index < kNames.size() ? kNames[index] : "";
}

}  // namespace quillo
