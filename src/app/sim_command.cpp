/*
 * Plays a scene without a window for a given time and writes out what came of it. parseSimOptions
 * turns the words into SimOptions or reports the first thing wrong; runSimCommand then finds the
 * game data, bakes a level file if one was given, opens the session, adds its own systems, loads
 * the scene and steps the world with a fixed dt. Screenshots, dump, summary and recorded hint are
 * completed after the last step. Failures on the way return early, with one exit code for bad
 * arguments and another for content faults.
 */
#include <cmath>
#include <fstream>
#include <ostream>

#include "app/arguments.h"
#include "app/commands.h"
#include "app/dump.h"
#include "app/hint_recorder.h"
#include "app/scene_bake.h"
#include "app/scratch_folder.h"
#include "app/script_player.h"
#include "app/session.h"
#include "platform/input/input_script_events.h"
#include "platform/backend/headless/screenshotter.h"

namespace quillo {

namespace {

// The defaults make a run of 10 s at 60 frames a second, which is 600 steps. The folders inside
// session are not set by the parser but by findGameData afterwards.
struct SimOptions {
    std::string scene;
    double seconds = 10;
    double dt = 1.0 / 60.0;
    std::string script, dump;
    std::vector<std::string> screenshots;
    bool hint = false;
    std::filesystem::path level;  // --level FILE
    bool recordHint = false;
    std::optional<std::string> content;
    SessionOptions session;
};

// Parses the words after `sim`; false with a message on `err` for anything wrong.
bool parseSimOptions(const std::vector<std::string>& words, SimOptions& o, std::ostream& err) {
    Arguments args(words);
    // One flag gathers the missing values of all the options, and it is tested only after every
    // option has been taken. What remains in rest() by then is a word that no option claimed.
    bool missing = false;
    auto scene = args.take("--scene", missing);
    auto seconds = args.take("--seconds", missing);
    auto dt = args.take("--dt", missing);
    auto script = args.take("--script", missing);
    auto dump = args.take("--dump", missing);
    auto seed = args.take("--seed", missing);
    auto size = args.take("--size", missing);
    auto dataDir = args.take("--data-dir", missing);
    auto content = args.take("--content", missing);
    o.screenshots = args.takeAll("--screenshot", missing);
    o.hint = args.takeFlag("--hint");
    auto level = args.take("--level", missing);
    o.recordHint = args.takeFlag("--record-hint");
    if (missing) {
        err << "quillo sim: an option is missing its value\n";
        return false;
    }
    if (!args.rest().empty()) {
        err << "quillo sim: unexpected '" << args.rest().front() << "'\n";
        return false;
    }
    if (level && scene) {
        err << "quillo sim: --level FILE names its scene itself; leave out --scene\n";
        return false;
    }
    // The scene name comes from the file name, so the check for a missing scene and the later load
    // serve both ways of naming one.
    if (level) {
        o.level = *level;
        if (o.level.extension() != ".json" || !std::filesystem::exists(o.level)) {
            err << "quillo sim: --level needs a level file (NAME.json), got '" << *level << "'\n";
            return false;
        }
        scene = levelNameOfFile(o.level);
    }
    if (o.recordHint && !level) {
        err << "quillo sim: --record-hint writes into a level file: give it with --level FILE\n";
        return false;
    }
    if (!scene || scene->empty()) {
        err << "quillo sim: --scene NAME|INDEX is required (or --level FILE)\n";
        return false;
    }
    o.scene = *scene;
    if (seconds) {
        auto v = parseNumber(*seconds);
        // Zero is allowed and runs no step. An infinite time is refused because it has no frame
        // count to round to.
        if (!v || *v < 0 || !std::isfinite(*v)) {
            err << "quillo sim: --seconds needs a number of seconds, got '" << *seconds << "'\n";
            return false;
        }
        o.seconds = *v;
    }
    if (dt) {
        auto v = parseNumber(*dt);
        // Zero is refused because the number of frames is the seconds divided by this value.
        if (!v || *v <= 0 || *v > 1) {
            err << "quillo sim: --dt needs a frame time above 0 and at most 1 second, got '" << *dt << "'\n";
            return false;
        }
        o.dt = *v;
    }
    if (seed) {
        auto v = parseWhole(*seed);
        if (!v || *v < 0) {
            err << "quillo sim: --seed needs a whole number, got '" << *seed << "'\n";
            return false;
        }
        o.session.seed = static_cast<uint64_t>(*v);
    }
    if (size) {
        // "540x960" splits into 540 and 960. Without an 'x' both halves stay empty and are
        // refused, and the bounds of 16 and 8192 are checked before the values are narrowed to
        // int.
        auto x = size->find('x');
        auto w = x == std::string::npos ? std::nullopt : parseWhole(size->substr(0, x));
        auto h = x == std::string::npos ? std::nullopt : parseWhole(size->substr(x + 1));
        if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) {
            err << "quillo sim: --size needs WIDTHxHEIGHT in pixels, got '" << *size << "'\n";
            return false;
        }
        o.session.width = static_cast<int>(*w);
        o.session.height = static_cast<int>(*h);
    }
    // Parsed here only to find errors early; runSimCommand parses the same texts again and can
    // then dereference the result without a check.
    for (auto& shot : o.screenshots) {
        std::string error;
        if (!parseScreenshotRequest(shot, error)) {
            err << "quillo sim: --screenshot needs FILE@SECONDS, got '" << shot << "': " << error << "\n";
            return false;
        }
    }
    o.script = script.value_or("");
    o.dump = dump.value_or("");
    o.session.dataDir = dataDir;
    o.content = content;
    o.session.headless = true;
    o.session.echoLog = true;
    return true;
}

}  // namespace

int runSimCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    SimOptions o;
    if (!parseSimOptions(words, o, err)) return kExitBadArguments;
    if (!findGameData(o.content, o.session, err)) return kExitContentFault;

    std::vector<ContentFault> faults;
    // a level file is baked first, in a session of its own, and played as the game would
    ScratchFolder scratch("quillo-level");
    if (!o.level.empty() && !bakeLevelFile(o.session.contentDir, o.session.assetsDir, o.level, scratch.path, faults)) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    // The scratch folder was declared before the session and so is destroyed after it: the baked
    // scenes stay on disk for as long as the session lives.
    auto session = Session::open(o.session, faults);
    if (!session) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    World& world = *session->world;
    HintRecorder* recorder = nullptr;
    // The content is pointed at the fresh bake before any scene is loaded; done later, the load
    // below would not look in the scratch folder.
    if (!o.level.empty()) {
        session->content->setBuiltScenesDir(scratch.path);
        session->content->useLevelFile(o.scene, o.level);
        if (o.recordHint) {
            ContentFault fault;
            auto levelJson = readJsonFile(o.level, fault);
            // The world owns the recorder, so this pointer is good only while the session lives;
            // the hint is saved from it before the function returns.
            recorder = &world.addSystem<HintRecorder>(placedMechanisms(*session->content, levelJson.value_or(Json())));
            world.services().provide<GestureWatcher>(recorder);
        }
    }

    // Handlers are registered before the script is loaded, because loading refuses an event whose
    // kind has none. Without --script the player is still added, with no events to play.
    ScriptEvents events;
    registerCallScriptEvent(events);
    registerInputScriptEvents(events);
    ScriptPlayer& script = world.addSystem<ScriptPlayer>(events);
    if (!o.script.empty()) {
        std::string error;
        if (!script.load(o.script, error)) {
            err << "quillo sim: bad script: " << error << "\n";
            return kExitBadArguments;
        }
    }
    // after the renderer, so that a shot sees the whole frame
    Screenshotter& screenshots = world.addSystem<Screenshotter>(session->render->renderer());
    for (auto& shot : o.screenshots) {
        std::string error;
        screenshots.request(*parseScreenshotRequest(shot, error));
    }

    // This comes before the scene is loaded: the marker object is made persistent so that it
    // carries over into that scene.
    if (o.hint && !session->enterHintMode()) {
        err << "quillo sim: --hint needs the hint mode marker kind, which this build lacks\n";
        return kExitBadArguments;
    }
    bool loaded = false;
    // A whole number such as 3 is taken as a scene index, other text as a scene name.
    if (auto index = parseWhole(o.scene)) loaded = world.loadSceneNow(static_cast<int>(*index), &faults);
    else loaded = world.loadSceneNow(o.scene, &faults);
    if (!loaded) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }

    // Rounded rather than cut off, so that a quotient a hair below 600 still gives 600 steps; 0.02
    // s at 1/60 is 1.2 and gives one. The loop ends sooner if the game asks to quit.
    auto frames = static_cast<long long>(std::llround(o.seconds / o.dt));
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) world.step(o.dt);
    screenshots.finish(world);

    if (!o.dump.empty()) {
        if (!writeDumpFile(world, session->settingsJson(), o.dump)) {
            err << "quillo sim: cannot write the dump to " << o.dump << "\n";
            return kExitBadArguments;
        }
    }
    // This prints the time the world has counted, which can be less than --seconds when the game
    // quit early.
    out << "sim: " << world.sceneName() << " for " << world.time() << " s of game time\n";
    // With a recorder, the outcome of saving the hint decides the exit code.
    if (recorder) return saveRecordedHint(*recorder, o.level, out, err);
    return kExitOk;
}


// The usage text of the whole program, not just of sim. It is written by hand, so an option or
// exit code that changes in a command has to be changed here as well.
void printUsage(std::ostream& out) {
    out << "Quillo " << QUILLO_VERSION << ", a physics puzzle game\n\n"
        << "usage:\n"
        << "  quillo [--data-dir DIR] [--scene NAME|INDEX] [--size WxH] [--fullscreen] [--dump FILE]\n"
        << "         [--frames N]                                               play in a window\n"
        << "  quillo play-level FILE [--size WxH] [--record-hint]   play a level file, reloading it when it changes\n"
        << "  quillo sim --scene NAME|INDEX | --level FILE [--record-hint] [--seconds S] [--dt D] [--script FILE] [--hint]\n"
        << "             [--dump FILE] [--screenshot FILE@SECONDS]... [--size WxH] [--seed N]\n"
        << "             [--data-dir DIR] [--content DIR]\n"
        << "  quillo settings list | get KEY | set-int KEY N | set-string KEY TEXT | erase [--data-dir DIR]\n"
        << "  quillo bake [--check] [--level FILE] [--content DIR] [--assets DIR] [--out DIR]   build levels, ropes and menus, validate content\n"
        << "  quillo bake --difficulty FILE|all [--players N] [--jobs N]   measure levels\n"
        << "  quillo --help | --version\n\n"
        << "environment: QUILLO_DATA_DIR (the data folder), QUILLO_CONTENT_DIR and QUILLO_ASSETS_DIR (the game's\n"
        << "  content and assets, else found beside the program)\n\n"
        << "exit codes: 0 done, 2 bad arguments, 3 content fault or no game data\n";
}

}  // namespace quillo
