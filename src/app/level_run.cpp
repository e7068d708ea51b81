/*
 * Opens a quiet session, loads one scene and steps the world at a fixed dt until all toys are
 * collected, the world asks to quit or the time is up. Along the way it follows scene reloads,
 * samples toy positions and copies the battery count into the result. A setup failure returns
 * early with loaded still false and the faults filled in.
 */
#include "app/level_run.h"

#include "app/script_player.h"
#include "app/session.h"
#include "core/world_event.h"
#include "level/battery.h"
#include "level/level_manager.h"
#include "level/toy.h"
#include "platform/input/input_script_events.h"

namespace quillo {

namespace {

Vec2 flat(const Vec3& v) { return {v.x, v.y}; }

}  // namespace

LevelRunResult runLevel(const LevelRunOptions& o) {
    LevelRunResult r;
    SessionOptions so;
    so.contentDir = o.contentDir;
    so.assetsDir = o.assetsDir;
    so.dataDir = o.dataDir.string();
    so.seed = o.seed;
    so.echoLog = false;
    so.width = o.width;
    so.height = o.height;
    auto session = Session::open(so, r.faults);
    if (!session) return r;
    session->content->setBuiltScenesDir(o.builtDir);
    for (auto& [name, file] : o.levelFiles) session->content->useLevelFile(name, file);
    World& world = *session->world;

    ScriptEvents events;
    registerCallScriptEvent(events);
    registerInputScriptEvents(events);
    ScriptPlayer& script = world.addSystem<ScriptPlayer>(events);
    std::string error;
    if (!script.loadJson(o.script, error)) {
        r.faults.push_back({"script", "", "", error});
        return r;
    }
    if (o.hint && !session->enterHintMode()) {
        r.faults.push_back({"", "", "", "this build has no hint mode marker"});
        return r;
    }
    if (!world.loadSceneNow(o.scene, &r.faults)) return r;
    r.loaded = true;
    // Noted before the first step, so these are the starting places even if play later moves or
    // removes a battery.
    for (Battery* b : world.findAll<Battery>())
        r.batteriesAt.push_back({b->sceneObject().path(), flat(b->sceneObject().transform().position())});

    // Events are read from the start of the log, so the first scene event stands for the initial
    // load and just the later ones count as replays.
    int loads = 0;
    size_t seenEvents = 0;
    double loadedAt = 0;
    std::vector<Ref<Toy>> toys;
    auto takeToys = [&] {
        toys.clear();
        for (Toy* t : world.findAll<Toy>()) toys.emplace_back(t);
        // The lists grow but do not shrink; after a replay, positions are added to the same lists
        // by toy index.
        if (o.tracePaths && r.toyPaths.size() < toys.size()) r.toyPaths.resize(toys.size());
    };
    takeToys();
    // Rounded to whole frames: 40 seconds at 1/60 is 2400 steps.
    auto frames = static_cast<long long>(std::llround(o.seconds / o.dt));
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) {
        world.step(o.dt);
        for (; seenEvents < world.events().size(); ++seenEvents)
            if (world.events()[seenEvents].kind == "scene" && ++loads > 1) {
                ++r.replays;
                loadedAt = world.time();
                takeToys();
            }
        if (o.tracePaths)
            for (size_t t = 0; t < toys.size(); ++t)
                if (Toy* toy = toys[t].get()) r.toyPaths[t].push_back(flat(toy->sceneObject().transform().position()));
        LevelManager* lm = LevelManager::manager.get();
        if (!lm) continue;
        r.batteries = lm->powerup;
        // every toy in: a hint run finishes without the winning screen's state
        if (lm->ToysCount > 0 && lm->CollectedToys >= lm->ToysCount) {
            r.finished = true;
            // Measured from the last reload: loaded again at 12 and done at 20 gives 8.
            r.finishTime = world.time() - loadedAt;
            break;
        }
    }
    // Reached on a timeout or quit as well as a finish, while the session is still alive.
    if (o.inspect) o.inspect(*session);
    return r;
}

}  // namespace quillo
