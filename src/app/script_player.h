// Plays a sim script: a JSON list of events, each with a "time" and an "event" kind. A plain
// event's time is seconds since the run began, counted in frame time so a paused game does
// not stall the script. An event with "since" ({"scene": NAME} or {"active": PATH}) waits for
// every event listed before it, and its time counts from the moment its condition last became
// true (the scene's latest load, the object's latest activation): one script can play a
// chain of scenes whose lengths it does not know.
#pragma once

#include <filesystem>
#include <map>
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
    void sceneLoaded(World& world) override;
    bool finished() const { return played_ >= events_.size(); }

private:
    struct Since {
        std::string scene, active;  // one of the two
    };
    struct Entry {
        Json event;
        double time;
        bool relative;
        Since since;
        bool played = false;
    };

    // When the condition last became true, in elapsed seconds; negative while it is false.
    double sinceStart(const World& world, const Since& since);
    void play(World& world, Entry& entry);

    const ScriptEvents& handlers_;
    std::vector<Entry> events_;         // in file order
    std::vector<size_t> plainOrder_;    // plain events sorted by time, ties in file order
    size_t nextPlain_ = 0;
    size_t firstUnplayed_ = 0;          // in file order
    size_t played_ = 0;
    double elapsed_ = 0;
    double sceneLoadedAt_ = 0;
    std::map<std::string, double> activeSince_;  // per watched path; negative while inactive
};

// The "call" event: {"event": "call", "path": "A/B", "type": "Kind", "operation": "Name",
// "args": [...]}; without "type" the scene object itself is the target.
void registerCallScriptEvent(ScriptEvents& events);

}  // namespace quillo
