/*
 * Turns a played level into the timed steps of its hint. Each frame, processInput starts over if
 * the scene did, follows the player's touch, and compares every watched mechanism with its state a
 * frame earlier; a change becomes one or more commands through record. hint() later turns the
 * commands into hand and run steps, and saveRecordedHint puts them into the level file. What is
 * recorded is the mechanism's change, with the latest touch supplying the place and gesture.
 */
#include "app/hint_recorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "core/scene_object.h"
#include "core/world_event.h"
#include "mechanisms/auto_seer_controller.h"
#include "mechanisms/conveyor_belt.h"
#include "mechanisms/slider.h"
#include "mechanisms/stick_controller.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "rope/rope.h"

namespace quillo {

namespace {

constexpr double kHandLead = 0.9;   // the hand shows this long before the mechanism moves
constexpr double kHandStay = 1.2;   // and goes this long after
constexpr float kTapPixels = 20;    // a touch that moved less is a tap

double roundTime(double t) { return std::round(t * 100) / 100; }
float roundPlace(float v) { return std::round(v * 100) / 100; }

// Judged by the straight line between the two points, not by the path between them. 30 pixels
// right and 10 down is a SwipeRight; when both distances are equal, the vertical direction wins.
std::string gestureOf(Vec2 down, Vec2 up) {
    float dx = up.x - down.x, dy = up.y - down.y;  // screen: y down
    if (std::hypot(dx, dy) < kTapPixels) return "Tap";
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? "SwipeRight" : "SwipeLeft";
    return dy > 0 ? "SwipeDown" : "SwipeUp";
}

// The operation a state change stands for, by kind; states are the kind's own numbers.
const char* operationFor(const Component& c, int to) {
    if (dynamic_cast<const Rope*>(&c)) return to == 1 ? "OnMoveForward" : to == 2 ? "OnMoveBackward" : "OnStopping";
    if (dynamic_cast<const ConveyorBelt*>(&c) || dynamic_cast<const AutoSeerController*>(&c))
        return to == 1 ? "MoveForward" : to == 2 ? "MoveBackward" : "Stop";
    if (dynamic_cast<const Slider*>(&c)) return to == 1 ? "MoveRight" : to == 2 ? "MoveLeft" : "Stop";
    return "";
}

}  // namespace

// The numbers must agree with what operationFor expects. A ConveyorBelt is read by the sign of its
// direction, which is mapped to the same 1, 2 and 0.
int HintRecorder::stateOf(Component& c) const {
    if (auto* r = dynamic_cast<Rope*>(&c)) return static_cast<int>(r->Status);
    if (auto* b = dynamic_cast<ConveyorBelt*>(&c)) return b->direction() > 0 ? 1 : b->direction() < 0 ? 2 : 0;
    if (auto* s = dynamic_cast<AutoSeerController*>(&c)) return static_cast<int>(s->Status);
    if (auto* s = dynamic_cast<Slider*>(&c)) return static_cast<int>(s->Status);
    if (auto* s = dynamic_cast<StickController*>(&c)) return static_cast<int>(s->State());
    return 0;
}

void HintRecorder::watchScene(World& world) {
    watched_.clear();
    // A belt driven by a stick is not watched itself. Otherwise one drag would be recorded twice,
    // as the stick's command and as the belt's.
    std::vector<const AutoSeerController*> stickDriven;  // the stick's belt follows the stick
    for (auto* stick : world.findAll<StickController>(true))
        if (stick->seerController) stickDriven.push_back(stick->seerController.get());
    for (auto& object : world.objects())
        for (auto& c : object->components()) {
            Component* comp = c.get();
            bool kind = dynamic_cast<Rope*>(comp) || dynamic_cast<ConveyorBelt*>(comp) || dynamic_cast<Slider*>(comp) ||
                        dynamic_cast<StickController*>(comp) ||
                        (dynamic_cast<AutoSeerController*>(comp) &&
                         std::find(stickDriven.begin(), stickDriven.end(), comp) == stickDriven.end());
            if (!kind) continue;
            std::string run;
            // A piece must match in both path and type, since one object can carry several
            // mechanisms. If more than one entry matches, the last one names the step.
            for (auto& p : placed_)
                if (p.target.value("path", std::string()) == object->path() &&
                    p.target.value("type", std::string()) == comp->type()->name)
                    run = p.path;
            // The leading '?' marks a mechanism that no placed piece names; processInput tests for
            // it and reports the path instead of recording.
            if (run.empty()) run = "?" + object->path();
            // The present state is stored as the starting point, so what a mechanism already does
            // when watching begins is not taken for a command.
            watched_.push_back({Ref<Component>(comp), run, stateOf(*comp)});
        }
}

void HintRecorder::record(World& world, Watched& w, int from, int to) {
    Component& c = *w.component.get();
    Vec2 at{};
    // The place is where the touch came down, converted to world coordinates. Without a camera or
    // a screen it stays at 0, 0.
    if (auto* camera = world.findFirst<Camera>())
        if (const Screen* screen = world.services().find<Screen>()) at = camera->screenToWorld(downAt_, *screen);
    Command cmd{world.time() - sceneStart_, w.run, "", Json::array(), {roundPlace(at.x), roundPlace(at.y)},
                gestureOf(downAt_, lastAt_)};
    if (auto* stick = dynamic_cast<StickController*>(&c)) {
        // each step of the stick is one drag past its threshold
        float push = (stick->PixelsPerStep + 30) * (to > from ? 1 : -1);
        commands_.push_back(cmd);
        commands_.back().operation = "OnDragStart";
        for (int i = 0; i < std::abs(to - from); ++i) {
            commands_.push_back(cmd);
            commands_.back().operation = "OnDrag";
            commands_.back().args = Json::array({Json::array({push, 0})});
        }
        return;
    }
    cmd.operation = operationFor(c, to);
    if (!cmd.operation.empty()) commands_.push_back(cmd);
}

void HintRecorder::processInput(World& world) {
    for (; seenEvents_ < world.events().size(); ++seenEvents_)
        if (world.events()[seenEvents_].kind == "scene") {  // a new start: what came before failed
            commands_.clear();
            sceneStart_ = world.time();
            // The watch list refers to the old scene's components, so it must be built again, with
            // the new starting states.
            watching_ = false;
        }
    if (!watching_) {
        watchScene(world);
        watching_ = true;
    }
    // Touches are taken in before the states are compared, so that a change found below is
    // recorded with the latest touch.
    if (auto* queue = world.services().find<InputQueue>())
        for (auto& e : queue->pointers()) {
            if (e.phase == PointerEvent::Phase::Down) downAt_ = lastAt_ = e.screen;
            else lastAt_ = e.screen;
        }
    for (auto& w : watched_) {
        if (!w.component) continue;
        int now = stateOf(*w.component.get());
        if (now == w.state) continue;
        int from = w.state;
        // Stored before the branch below, so each change is handled once, whether or not it can be
        // named.
        w.state = now;
        if (w.run[0] == '?') {
            if (std::find(unnamed_.begin(), unnamed_.end(), w.run.substr(1)) == unnamed_.end())
                unnamed_.push_back(w.run.substr(1));
            continue;
        }
        record(world, w, from, now);
    }
}

Json HintRecorder::hint() const {
    Json steps = Json::array();
    double shownUntil = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        // Commands less than 0.05 s after the one before belong to the same gesture and get no
        // hand of their own.
        bool sameGesture = i > 0 && c.time - commands_[i - 1].time < 0.05;
        if (!sameGesture) {
            // A lone command at 5.00 shows the hand at 4.10 and hides it at 6.20. The hand never
            // shows before 0.3 s, nor before the previous one is hidden.
            double show = std::max({0.3, c.time - kHandLead, shownUntil});
            steps.push_back({{"at", roundTime(show)}, {"hand", {c.handAt.x, c.handAt.y}}, {"gesture", c.gesture}});
        }
        Json step = {{"at", roundTime(c.time)}, {"run", c.run}, {"do", c.operation}};
        if (!c.args.empty()) step["args"] = c.args;
        steps.push_back(step);
        bool lastOfGesture = i + 1 == commands_.size() || commands_[i + 1].time - c.time >= 0.05;
        if (lastOfGesture) {
            double hide = c.time + kHandStay;
            // The hand leaves early if the next gesture needs it: with commands at 5.00 and 6.00,
            // the first hand hides at 5.10, just as the second appears. The inner max keeps it
            // from hiding before its own command has run.
            if (i + 1 < commands_.size()) hide = std::min(hide, std::max(c.time, commands_[i + 1].time - kHandLead));
            steps.push_back({{"at", roundTime(hide)}, {"hand", "hide"}});
            shownUntil = hide;
        }
    }
    return steps;
}

// Reads the whole file and replaces only "hint". The new text goes to a file beside the old one
// and is renamed over it, so a failure while writing leaves the level as it was.
bool writeHintIntoLevelFile(const std::string& file, const Json& hint, std::string& error) {
    ContentFault fault;
    auto level = readJsonFile(file, fault);
    if (!level || !level->is_object()) {
        error = fault.message.empty() ? "not a level file" : fault.message;
        return false;
    }
    (*level)["hint"] = hint;
    std::string text = levelFileText(*level);
    std::string temp = file + ".recording";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);  // whole or not at all
    if (ec) {
        error = "cannot replace " + file + ": " + ec.message();
        return false;
    }
    return true;
}

int saveRecordedHint(const HintRecorder& recorder, const std::string& file, std::ostream& out, std::ostream& err) {
    for (auto& path : recorder.unnamed())
        err << "record-hint: '" << path << "' moved but is no placed piece of the level file; its commands are left out\n";
    // Mechanisms that could not be named do not count as commands. If only those moved, the file
    // is left alone and the exit code is 1; if others were recorded too, they are just a warning.
    if (recorder.commandCount() == 0) {
        err << "record-hint: nothing was driven, so " << file << " keeps its hint\n";
        return 1;
    }
    std::string error;
    if (!writeHintIntoLevelFile(file, recorder.hint(), error)) {
        err << "record-hint: " << error << "\n";
        return 1;
    }
    out << "record-hint: " << recorder.commandCount() << " command(s) written into " << file << "\n";
    return 0;
}

}  // namespace quillo
