// Where the level menu's two test buttons sit on a screen `screenWidth` pixels wide:
// "Open All Levels" at (W div 5, 50), "Reset" at (W div 2, 50), each W div 4 by 50.
#pragma once

#include "platform/render/draw_list.h"

namespace quillo {

struct MenuTestButtons {
    PixelRect openAll;
    PixelRect reset;
};

inline MenuTestButtons menuTestButtons(int screenWidth) {
    auto px = [](int v) { return static_cast<float>(v); };
    return {{px(screenWidth / 5), 50, px(screenWidth / 4), 50}, {px(screenWidth / 2), 50, px(screenWidth / 4), 50}};
}

inline constexpr const char* kOpenAllLevelsLabel = "Open All Levels";
inline constexpr const char* kResetLabel = "Reset";

}  // namespace quillo
