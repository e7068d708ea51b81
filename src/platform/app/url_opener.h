// Opens a web address in the player's browser. Only http and https addresses are passed on,
// to a launcher (the window backend's SDL_OpenURL; none when headless), never to a shell.
// Every accepted request is recorded as the world event "open-url".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillo {

class World;

// An absolute http or https address with a host and no spaces or control characters.
bool isWebAddress(std::string_view url);

class UrlOpener {
public:
    using Launcher = std::function<bool(const std::string& url)>;
    explicit UrlOpener(Launcher launcher = {}) : launcher_(std::move(launcher)) {}
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // False (and an error log line) for a refused address or a launcher that failed.
    bool open(World& world, const std::string& url);

private:
    Launcher launcher_;
};

}  // namespace quillo
