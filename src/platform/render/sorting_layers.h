// Named sorting layers from project settings ("sortingLayers": ["Background", "Default", ...]):
// sprites of a later layer draw over those of an earlier one, whatever their order numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json_fwd.h"

namespace quillo {

class SortingLayers {
public:
    SortingLayers() : names_{"Default"} {}
    // Reads "sortingLayers" of the project settings; a missing or malformed list leaves only
    // "Default" (a malformed one is reported in `error`).
    static SortingLayers fromProject(const Json& project, std::string* error = nullptr);

    // Position of the layer, or -1 when it is not listed.
    int indexOf(std::string_view name) const;
    // The position of "Default" (where unknown names are drawn).
    int defaultIndex() const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace quillo
