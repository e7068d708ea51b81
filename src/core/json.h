// The JSON value type used for content, dumps and dynamic arguments.
#pragma once

#include <nlohmann/json.hpp>

namespace quillo {
using Json = nlohmann::ordered_json;
}
