/*
 * Reads the pivot file of an atlas and checks each entry against the known sprite names. The
 * result holds just the sprites that the file names, and an empty object gives an empty map.
 */
#include "pivots.h"

#include "art_error.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace quillo::art {

std::map<std::string, Pivot> parsePivots(std::string_view jsonText, const std::set<std::string>& spriteNames,
                                         const std::string& label) {
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw ArtError(label + ": pivots must be a JSON object of \"sprite\": [x, y] entries");
    std::map<std::string, Pivot> pivots;
    for (const auto& [name, value] : doc.items()) {
        if (!spriteNames.count(name))
            throw ArtError(label + ": pivot for '" + name + "', which is no sprite of this atlas");
        // Whole numbers pass as well as fractions, so [0, 0.25] is fine. The range is not limited:
        // a pivot may lie outside 0 to 1.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
            !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>()))
            throw ArtError(label + ": pivot of '" + name + "' must be [x, y] with two numbers");
        pivots[name] = {value[0].get<double>(), value[1].get<double>()};
    }
    return pivots;
}

}  // namespace quillo::art
