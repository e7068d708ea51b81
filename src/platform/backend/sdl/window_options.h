// How the game window opens: its size in pixels (portrait 540x960 unless asked otherwise),
// fullscreen or not, its title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Quillo";
};

struct PixelSize {
    int width = 0, height = 0;
};

// "WxH" with both sides from 1 to 16384; nullopt for anything else.
std::optional<PixelSize> parsePixelSize(std::string_view text);

}  // namespace quillo
