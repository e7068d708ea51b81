/*
 * Keeps a queue of the actions that ropes announce and consumes it from the front during playback.
 * Handlers subscribed in onCreate append to the queue; Play starts a clock that onFrame advances,
 * and playFront removes a due action and invokes the operation of that name on the named object.
 * Save writes whatever the queue holds at that moment, so a full recording has to be saved before
 * playback starts to drain it.
 */
#include "rope/game_play_recorder.h"

#include "core/callback_list.h"
#include "core/json.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/store/data_folder.h"
#include "rope/action_file.h"
#include "rope/rope.h"

namespace quillo {

void GamePlayRecorder::onCreate() {
    for (Rope* rope : world().findAll<Rope>()) {
        auto handler = [this](const RopeAnnouncement& a) { GamePlayActionHandler(a); };
        rope->MovingBackward.subscribe(*this, handler);
        rope->MovingForward.subscribe(*this, handler);
        rope->Stopping.subscribe(*this, handler);
    }
}

void GamePlayRecorder::GamePlayActionHandler(const RopeAnnouncement& announcement) {
    actions.push_back(announcement.args.action);
}

void GamePlayRecorder::Play() {
    isplaying = true;
    // An action stamped 12.5 falls due once 12.5 seconds of frame time have built up from here.
    playtime = 0;
}

void GamePlayRecorder::onFrame() {
    if (!isplaying) return;
    playtime += world().deltaTime();
    if (actions.empty()) {  // nothing (left) to play
        isplaying = false;
        return;
    }
    // At most one action goes out per frame: two stamped 3.0 play on successive frames, in
    // recorded order.
    if (playtime >= actions.front()->Time) playFront();
}

void GamePlayRecorder::playFront() {
    GamePlayActionPtr action = actions.front();
    // Taken off the queue before the lookup, so an action whose object is missing is reported once
    // and not retried on the next frame.
    actions.erase(actions.begin());
    if (actions.empty()) isplaying = false;
    SceneObject* target = world().findByName(action->ObjectName);
    if (!target) {
        log().error("GamePlayRecorder: no object named '" + action->ObjectName + "' to play " + action->ToString());
        return;
    }
    // Every behaviour on the object that has the operation hears it (the rope, in practice);
    // engine components such as the audio source are not behaviours and are left out.
    std::vector<Component*> hearers;
    for (auto& c : target->components())
        if (dynamic_cast<Behaviour*>(c.get()) && c->type() && c->type()->operation(action->ActionName))
            hearers.push_back(c.get());
    if (hearers.empty())
        log().error("GamePlayRecorder: '" + action->ObjectName + "' has no operation " + action->ActionName);
    // The hearers were collected first, so no operation runs while components() is being walked.
    for (Component* c : hearers) invokeOperation(world(), *c, action->ActionName, nullptr);
}

void GamePlayRecorder::WriteGamePlayAction(std::vector<unsigned char>& buffer, const GamePlayAction& action) const {
    appendActionBytes(buffer, action);
}

bool GamePlayRecorder::Save() {
    std::filesystem::path folder;
    if (auto* service = world().services().find<DataFolder>()) folder = service->path;
    else if (auto found = resolveDataFolder(std::nullopt, processEnvironment)) folder = *found;
    else {
        log().error("GamePlayRecorder: no data folder to save the actions in");
        return false;
    }
    auto file = actionFilePath(folder, world().sceneName());
    if (!file) {
        log().error("GamePlayRecorder: scene name '" + world().sceneName() + "' is not a plain file name; nothing saved");
        return false;
    }
    // A folder that could not be made shows up as a failed write below, which is reported.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);  // a first run may not have made it yet
    std::vector<unsigned char> buffer;
    for (auto& action : actions) WriteGamePlayAction(buffer, *action);
    if (auto error = writeWholeFile(*file, buffer)) {
        log().error("GamePlayRecorder: cannot save " + file->string() + ": " + *error);
        return false;
    }
    return true;
}

}  // namespace quillo
