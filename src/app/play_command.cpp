#include <optional>
#include <ostream>

#include "app/arguments.h"
#include "app/dump.h"
#include "app/commands.h"
#include "app/session.h"
#include "platform/backend/sdl/run_windowed.h"
#include "platform/backend/sdl/window_options.h"
#include "platform/store/data_folder.h"
#include "platform/store/instance_lock.h"

namespace quillo {

int runPlayCommand(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
    Arguments args(words);
    bool missing = false;
    auto dataDir = args.take("--data-dir", missing);
    auto scene = args.take("--scene", missing);
    auto size = args.take("--size", missing);
    bool fullscreen = args.takeFlag("--fullscreen");
    auto dump = args.take("--dump", missing);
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

    // Two windows on one folder would each save over the other's progress.
    std::optional<InstanceLock> lock;
    if (auto folder = resolveDataFolder(dataDir, processEnvironment)) {
        lock.emplace(InstanceLock::acquire(*folder));
        if (lock->outcome() == InstanceLock::Outcome::Taken) {
            err << "quillo: another Quillo is already running on the data folder " << folder->string()
                << "; only one may play on it at a time\n";
            return kExitNotStarted;
        }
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
        return played == kExitOk ? kExitBadArguments : played;
    }
    return played;
}

}  // namespace quillo
