// Records a level's hint by playing it: every command the player gives a rope, a conveyor
// belt, a velocity belt, a slider or the stick, and every call a gesture makes on a placed
// piece's mechanism (a motor's press and release, a hopper's tap), with its time since the
// level started and the gesture that gave it, becomes a step of the level file's hint script
// (the hand shown a moment before, then the mechanism run).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/level_file.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/world.h"
#include "platform/input/gesture.h"

namespace quillo {

class Component;

class HintRecorder final : public WorldSystem, public GestureWatcher {
public:
    // `placed`: the level file's pieces and what they drive, to name the steps by piece.
    explicit HintRecorder(std::vector<PlacedMechanism> placed) : placed_(std::move(placed)) {}

    // Sees the frame's touches before the input layer takes them (after a sim script queues them).
    int frameOrder() const override { return -50; }
    void processInput(World& world) override;
    // Calls that change no state the recorder watches are taken from the gesture that makes them.
    void recognized(Gesture& gesture) override;

    // The hint steps as the level file writes them ({"at", "hand", "gesture"}, {"at", "run",
    // "do"}, {"at", "hand": "hide"}), oldest first.
    Json hint() const;
    size_t commandCount() const { return commands_.size(); }
    // Mechanisms that were driven but are no placed piece, so no step can name them.
    const std::vector<std::string>& unnamed() const { return unnamed_; }

private:
    struct Watched {
        Ref<Component> component;
        std::string run;  // the placed piece's name
        int state = 0;
    };
    struct Command {
        double time;
        std::string run, operation;
        Json args;
        Vec2 handAt;
        std::string gesture;
        int touch = -1;  // for a gesture's own calls: the touch that made it (a press and its release)
    };
    void watchScene(World& world);
    std::string placedName(const Component& c) const;
    Command commandNow(World& world, std::string run) const;
    int stateOf(Component& c) const;
    void record(World& world, Watched& w, int from, int to);

    std::vector<PlacedMechanism> placed_;
    std::vector<Watched> watched_;
    std::vector<Command> commands_;
    std::vector<std::string> unnamed_;
    size_t seenEvents_ = 0;
    double sceneStart_ = 0;
    bool watching_ = false;
    // the player's last touch: where it came down and where it went
    Vec2 downAt_, lastAt_;
    int touches_ = 0;
};

// Writes `hint` into the level file's "hint", keeping the rest of the file.
bool writeHintIntoLevelFile(const std::string& file, const Json& hint, std::string& error);

// After a recording run: writes the hint into the level file and says so; exit code.
int saveRecordedHint(const HintRecorder& recorder, const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace quillo
