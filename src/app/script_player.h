// Plays a sim script: a JSON list of events, each with a "time" (seconds since the run began,
// counted in frame time so a paused game does not stall the script) and an "event" kind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/script_events.h"
#include "core/world.h"

namespace quillo {

class ScriptPlayer final : public WorldSystem {
public:
    explicit ScriptPlayer(const ScriptEvents& handlers) : handlers_(handlers) {}

    // Reads and checks the whole script first; false with `error` set when it is malformed.
    bool load(const std::filesystem::path& file, std::string& error);
    bool loadJson(const Json& script, std::string& error);

    // Before the input layer, so that the events queued reach it in the same frame.
    int frameOrder() const override { return -100; }
    void processInput(World& world) override;
    bool finished() const { return next_ >= events_.size(); }

private:
    const ScriptEvents& handlers_;
    std::vector<Json> events_;  // sorted by time, ties in file order
    size_t next_ = 0;
    double elapsed_ = 0;
};

// The "call" event: {"event": "call", "path": "A/B", "type": "Kind", "operation": "Name",
// "args": [...]}; without "type" the scene object itself is the target.
void registerCallScriptEvent(ScriptEvents& events);

}  // namespace quillo
