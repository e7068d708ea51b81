// The JSON value type by name only, for headers that pass values around without touching
// them; nlohmann/json itself is read only by the files that build or read values.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace quillo {
using Json = nlohmann::ordered_json;
}
