// One entry of a callback list: the target, the registered operation to call on it and the
// operation's arguments.
#pragma once

#include <string>

#include "core/json.h"
#include "core/ref.h"

namespace quillo {

struct CallbackEntry {
    Ref<Object> target;
    std::string operation;
    Json args = Json::array();  // one value per parameter of the operation
};

}  // namespace quillo
