// The game's own session, headless, on the game's content at a screen size, with a scratch
// data folder of its own: what tests that play the real scenes in this process start from.
// The session goes before its folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"

namespace quillo {

class GameSession {
public:
    // `label` names the data folder, so that tests running at once never share one.
    explicit GameSession(const std::string& label, int width = 540, int height = 960)
        : data(std::filesystem::temp_directory_path() / ("quillo-" + label + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(data);
        SessionOptions options;
        std::ostringstream where;
        if (!findGameData(std::nullopt, options, where)) {
            error = where.str();
            return;
        }
        options.dataDir = data.string();
        options.width = width;
        options.height = height;
        options.echoLog = false;
        std::vector<ContentFault> faults;
        session = Session::open(options, faults);
        if (!session) error = faults.empty() ? "the session did not open" : faults[0].text();
    }
    ~GameSession() {
        session.reset();
        std::filesystem::remove_all(data);
    }
    GameSession(const GameSession&) = delete;

    std::filesystem::path data;
    std::unique_ptr<Session> session;  // null when it did not open; `error` says why
    std::string error;
};

}  // namespace quillo
