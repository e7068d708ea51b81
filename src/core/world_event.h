// One entry of the world's event record (scene loads, sounds, quits...), which the sim dump
// lists as `events`.
#pragma once

#include <string>

#include "core/json.h"

namespace quillo {

struct WorldEvent {
    double time;  // game clock when it happened, seconds
    std::string kind;
    Json detail;
};

}  // namespace quillo
