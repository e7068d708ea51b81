// The JSON value type used for content, dumps and dynamic arguments.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/json_fwd.h"

namespace quillo {

// Serialises without ever throwing: bytes that are not UTF-8 (from content or the store)
// come out as U+FFFD.
inline std::string jsonText(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
}
