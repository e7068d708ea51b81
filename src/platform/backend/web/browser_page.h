// What the game asks of the page it runs in: the canvas's size, opening an address in a new
// tab, the state of lasting storage (IndexedDB, mounted at the data folder by web/storage.js
// before the game starts), copying the data folder there, and hiding the game once it quits.
#pragma once

#include <optional>
#include <string>

namespace quillo {

inline constexpr const char* kBrowserDataFolder = "/data";

struct CssSize {
    int width = 0, height = 0;
};

// The canvas's size in CSS pixels (the browser window's, as the page lays it out).
CssSize canvasCssSize();
// Opens an http or https address (already checked by the caller) in a new tab.
bool openInNewTab(const std::string& url);
// Why the browser gives no lasting storage (private mode, refused, no IndexedDB); nothing
// when saves persist.
std::optional<std::string> storageRefusal();
// Copies the data folder to IndexedDB; writes made while a copy runs follow it.
void syncStorage();
// Shows a short message on the page in place of the game (after it quits).
void hideGame(const std::string& message);

}  // namespace quillo
