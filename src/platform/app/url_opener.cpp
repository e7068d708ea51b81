/*
 * Checks an address, records the request in the world and hands it to the launcher.
 */
#include "platform/app/url_opener.h"

#include <cctype>

#include "core/json.h"
#include "core/world.h"

namespace quillo {

bool isWebAddress(std::string_view url) {
    if (url.size() > 2048) return false;
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    size_t hostStart = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (hostStart == 0 || hostStart >= url.size()) return false;
    char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
    for (char c : url) {
        // As a signed char, a UTF-8 byte would be negative and fail the test against 0x20.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    }
    return true;
}

bool UrlOpener::open(World& world, const std::string& url) {
    if (!isWebAddress(url)) {
        world.log().error("not opening '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Recorded before launching, so a failed launch leaves its event too. With no launcher,
    // recording alone counts as success.
    world.recordEvent("open-url", url);
    if (!launcher_) return true;
    if (!launcher_(url)) {
        world.log().error("could not open " + url + " in the browser");
        return false;
    }
    return true;
}

}  // namespace quillo
