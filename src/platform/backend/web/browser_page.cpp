/*
 * Bridges the C++ game and the page's JavaScript: the EM_JS functions cross the border with raw C
 * strings, and the public functions below wrap them in std::string and optional. Storage and
 * hiding go through entries that the page sets on Module; when an entry is absent, the call
 * quietly does nothing.
 */
#include "platform/backend/web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace quillo {
namespace {

// The page's side of each call lives in web/storage.js and web/shell.html.
EM_JS(int, quillo_open_url, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    // With noopener the browser returns no handle even when it opened the tab.
    return opened === null || opened === undefined || opened ? 1 : 0;
});

// Returns 0 when nothing was refused, otherwise a zero-terminated copy on the C heap, which the
// caller must free.
EM_JS(char*, quillo_storage_refusal, (), {
    var why = Module["quilloStorageRefused"];
    if (!why) return 0;
    var size = lengthBytesUTF8(why) + 1;
    var text = _malloc(size);
    stringToUTF8(why, text, size);
    return text;
});

EM_JS(void, quillo_sync_storage, (), {
    if (Module["quilloSyncStorage"]) Module["quilloSyncStorage"]();
});

EM_JS(void, quillo_hide_game, (const char* message), {
    if (Module["quilloHideGame"]) Module["quilloHideGame"](UTF8ToString(message));
});

}  // namespace

CssSize canvasCssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    // Fractions are cut off, so 412.8 becomes 412.
    return {static_cast<int>(w), static_cast<int>(h)};
}

bool openInNewTab(const std::string& url) { return quillo_open_url(url.c_str()) != 0; }

std::optional<std::string> storageRefusal() {
    char* why = quillo_storage_refusal();
    if (!why) return std::nullopt;
    // Copy first: the buffer is gone after the free.
    std::string text(why);
    std::free(why);
    return text;
}

void syncStorage() { quillo_sync_storage(); }

void hideGame(const std::string& message) { quillo_hide_game(message.c_str()); }

}  // namespace quillo
