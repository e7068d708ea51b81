// How the game window opens: its size in pixels (portrait 540x960 unless asked otherwise),
// fullscreen or not, its title; for the browser, at the device's own pixel density and with
// addresses opened by the page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Quillo";
    bool highDpi = false;  // draw at the display's pixels when the size is in logical ones
    // Closes the window after this many frames, as if the player had (start-up timing,
    // benches); 0 plays until the window is closed.
    int frames = 0;
    // Opens an address the game asks for; empty for SDL's own way (the desktop's browser).
    std::function<bool(const std::string& url)> openUrl;
};

struct PixelSize {
    int width = 0, height = 0;
};

// "WxH" with both sides from 1 to 16384; nullopt for anything else.
std::optional<PixelSize> parsePixelSize(std::string_view text);

}  // namespace quillo
