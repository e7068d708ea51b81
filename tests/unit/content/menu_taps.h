// Where a player taps on the sim's 540 x 960 screen: the level menu's items and a button of a
// level's interface, and a tap as the pointer events the sim script takes.
#pragma once

#include <string>

#include "core/json.h"

namespace quillo::testing {

struct Pixel {
    double x, y;  // on the sim's 540 x 960 screen
};

inline Json click(double time, Pixel p) {
    Json events = Json::array();
    events.push_back({{"time", time}, {"event", "pointer-down"}, {"screen", {p.x, p.y}}});
    events.push_back({{"time", time + 0.05}, {"event", "pointer-up"}, {"screen", {p.x, p.y}}});
    return events;
}

// The level menu's items: pages of 3 rows of 4, the page in view.
inline Pixel itemOf(int level) {
    int i = (level - 1) % 12;
    return {78.0 + 128.0 * (i % 4), 325.0 + 177.0 * (i / 4)};
}

// Where an interface object is drawn: the interface camera shows two units of height, centred.
inline Pixel onScreen(const Json& position) {
    return {270.0 + 480.0 * position[0].get<double>(), 480.0 - 480.0 * position[1].get<double>()};
}

}  // namespace quillo::testing
