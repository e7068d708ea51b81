/*
 * Implements the two commands that play in a window. Both read their options first, then find the
 * game data, open a session, load a scene and hand the world to runWindowed, whose result becomes
 * the exit code unless a later step replaces it. The plain command guards the data folder with a
 * lock and can dump the world afterwards. The level command first bakes a single file into a
 * scratch folder, points the session there and adds a watcher that bakes again on changes.
 */
#include <optional>
#include <ostream>

#include "app/arguments.h"
#include "app/dump.h"
#include "app/commands.h"
#include "app/hint_recorder.h"
#include "app/level_file_watcher.h"
#include "app/scene_bake.h"
#include "app/scratch_folder.h"
#include "app/session.h"
#include "platform/backend/sdl/run_windowed.h"
#include "platform/backend/sdl/window_options.h"
#include "platform/store/data_folder.h"
#include "platform/store/instance_lock.h"

namespace quillo {

// Arguments are checked before the lock is taken or a session opened, so a mistyped option ends
// the command without touching the player's data.
int runPlayCommand(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
    Arguments args(words);
    bool missing = false;
    auto dataDir = args.take("--data-dir", missing);
    auto scene = args.take("--scene", missing);
    auto size = args.take("--size", missing);
    bool fullscreen = args.takeFlag("--fullscreen");
    auto dump = args.take("--dump", missing);
    auto frames = args.take("--frames", missing);
    // One flag gathers a missing value from all the options taken above; whatever they did not
    // take is left in rest and refused.
    if (missing || !args.rest().empty()) {
        err << "quillo: " << (missing ? "an option is missing its value" : "unexpected '" + args.rest().front() + "'")
            << "\n";
        printUsage(err);
        return kExitBadArguments;
    }
    WindowOptions window;
    window.fullscreen = fullscreen;
    if (size) {
        auto parsed = parsePixelSize(*size);
        if (!parsed) {
            err << "quillo: --size needs WIDTHxHEIGHT in pixels, got '" << *size << "'\n";
            return kExitBadArguments;
        }
        window.width = parsed->width;
        window.height = parsed->height;
    }
    if (frames) {
        auto count = parseWhole(*frames);
        // The upper bound also keeps the cast to int below within range.
        if (!count || *count < 1 || *count > 100000000) {
            err << "quillo: --frames needs a number of frames from 1, got '" << *frames << "'\n";
            return kExitBadArguments;
        }
        window.frames = static_cast<int>(*count);
    }

    // Two windows on one folder would each save over the other's progress.
    std::optional<InstanceLock> lock;
    // With no folder resolved there is nothing to lock and play goes on. The lock lives in an
    // optional outside this block, so it is held until the function returns and covers the whole
    // time of play.
    if (auto folder = resolveDataFolder(dataDir, processEnvironment)) {
        lock.emplace(InstanceLock::acquire(*folder));
        if (lock->outcome() == InstanceLock::Outcome::Taken) {
            err << "quillo: another Quillo is already running on the data folder " << folder->string()
                << "; only one may play on it at a time\n";
            return kExitNotStarted;
        }
        // Unlike a folder already taken, one that cannot be locked brings a warning and not a
        // refusal.
        if (lock->outcome() == InstanceLock::Outcome::Unlockable)
            err << "quillo: cannot lock the data folder (" << lock->problem() << "); starting anyway\n";
    }

    SessionOptions options;
    if (!findGameData(std::nullopt, options, err)) return kExitContentFault;
    options.dataDir = dataDir;
    options.headless = false;
    options.width = window.width;
    options.height = window.height;
    std::vector<ContentFault> faults;
    auto session = Session::open(options, faults);
    if (!session) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    World& world = *session->world;
    std::string start = scene.value_or("0");
    // A whole number is a scene's index and anything else its name: "7" loads index 7, "Level7"
    // the scene of that name. With no option given, index 0 is loaded.
    bool loaded = parseWhole(start) ? world.loadSceneNow(static_cast<int>(*parseWhole(start)), &faults)
                                    : world.loadSceneNow(start, &faults);
    if (!loaded) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    int played = runWindowed(world, window);
    // What the player left behind, for a bug report or a test that played through the window.
    if (dump && !writeDumpFile(world, session->settingsJson(), *dump)) {
        err << "quillo: cannot write the dump to " << *dump << "\n";
        // A failure of the play itself outranks the failed dump, so its code is kept.
        return played == kExitOk ? kExitBadArguments : played;
    }
    return played;
}

// quillo play-level FILE: the level file baked and played in a window, baked and reloaded again
// whenever the file changes; with --record-hint the commands played go into its hint.
int runPlayLevelCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    Arguments args(words);
    bool missing = false;
    auto dataDir = args.take("--data-dir", missing);
    auto size = args.take("--size", missing);
    auto content = args.take("--content", missing);
    bool recordHint = args.takeFlag("--record-hint");
    std::vector<std::string> rest = args.rest();
    if (missing || rest.size() != 1) {
        err << "quillo play-level: " << (missing ? "an option is missing its value" : "give one level file") << "\n";
        return kExitBadArguments;
    }
    std::filesystem::path file = rest.front();
    // The extension is checked as well as the existence, so a folder or an asset named by mistake
    // is refused before a bake starts.
    if (file.extension() != ".json" || !std::filesystem::exists(file)) {
        err << "quillo play-level: no level file '" << file.string() << "'\n";
        return kExitBadArguments;
    }
    WindowOptions window;
    if (size) {
        auto parsed = parsePixelSize(*size);
        if (!parsed) {
            err << "quillo play-level: --size needs WIDTHxHEIGHT in pixels, got '" << *size << "'\n";
            return kExitBadArguments;
        }
        window.width = parsed->width;
        window.height = parsed->height;
    }
    SessionOptions options;
    if (!findGameData(content, options, err)) return kExitContentFault;
    options.dataDir = dataDir;
    options.headless = false;
    options.width = window.width;
    options.height = window.height;
    std::vector<ContentFault> faults;
    // Declared before the session so that it is destroyed after it: the session reads its built
    // scene from this folder.
    ScratchFolder scratch("quillo-play-level");
    // The bake opens and closes a session of its own inside this call, so the two sessions do not
    // exist at the same time. A level that does not bake here ends the command; the watcher is
    // milder and keeps the running level.
    if (!bakeLevelFile(options.contentDir, options.assetsDir, file, scratch.path, faults)) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    auto session = Session::open(options, faults);
    if (!session) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    const std::string name = levelNameOfFile(file);
    // Both settings must stand before the scene is loaded: the folder holds the baked scene, and
    // the level file ties the name to the file given on the command line.
    session->content->setBuiltScenesDir(scratch.path);
    session->content->useLevelFile(name, file);
    World& world = *session->world;
    // Given the same scratch folder as the session, so a new bake replaces the very scene that the
    // next load reads.
    world.addSystem<LevelFileWatcher>(file, options.contentDir, options.assetsDir, scratch.path);
    // Points at a system held by the world and stays null without --record-hint, which the end of
    // the function uses as its test.
    HintRecorder* recorder = nullptr;
    if (recordHint) {
        ContentFault fault;
        // The mechanisms come from the file as it stands at the start; a file that cannot be read
        // gives an empty document here.
        Json level = readJsonFile(file, fault).value_or(Json());
        recorder = &world.addSystem<HintRecorder>(placedMechanisms(*session->content, level));
        world.services().provide<GestureWatcher>(recorder);
    }
    if (!world.loadSceneNow(name, &faults)) {
        for (auto& f : faults) err << f.text() << "\n";
        return kExitContentFault;
    }
    int code = runWindowed(world, window);
    // The hint is saved after a clean end of play, and the result of saving then becomes the
    // command's exit code. After any other code the recording is dropped.
    if (code == 0 && recorder) return saveRecordedHint(*recorder, file.string(), out, err);
    return code;
}

}  // namespace quillo
