// The game's commands behind `quillo` (play in a window, sim, bake, play-level, help): the
// module the small `quillo` program loads for every command but `settings` and `--version`.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "game_module.h"

namespace {

int run(const std::vector<std::string>& args) {
    using namespace quillo;
    if (!args.empty()) {
        const std::string& first = args.front();
        std::vector<std::string> rest(args.begin() + 1, args.end());
        if (first == "--help" || first == "-h" || first == "help") {
            printUsage(std::cout);
            return kExitOk;
        }
        if (first == "sim") return runSimCommand(rest, std::cout, std::cerr);
        if (first == "bake") return runBakeCommand(rest, std::cout, std::cerr);
        if (first == "play-level") return runPlayLevelCommand(rest, std::cout, std::cerr);
        if (first.rfind("--", 0) != 0) {
            std::cerr << "quillo: unknown command '" << first << "'\n\n";
            printUsage(std::cerr);
            return kExitBadArguments;
        }
    }
    return runPlayCommand(args, std::cout, std::cerr);
}

}  // namespace

// A folder that cannot be read (no permission, a name too long) is the one outside fault the
// commands may meet deep inside; it ends the run with a message, as a content fault.
extern "C" int quillo_game_main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "quillo: cannot read " << e.path1().string() << ": " << e.code().message() << "\n";
        return quillo::kExitContentFault;
    }
}
