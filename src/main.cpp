// The `quillo` command. What needs only the settings store (`settings`, `--version`) is
// answered here, by a program that links neither SDL nor fonts nor audio; every other
// command lives in the game module, loaded only when one of them is asked for.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game_module.h"
#include "platform/store/settings_command.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitContentFault = 3;

// Where an install puts the module (QUILLO_GAME_MODULE_DIR, relative to the program's
// folder), then beside the program, as a build tree has it.
std::vector<fs::path> moduleCandidates() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path dir = self.parent_path();
    return {(dir / QUILLO_GAME_MODULE_DIR / quillo::kGameModuleFile).lexically_normal(), dir / quillo::kGameModuleFile};
}

int runGame(int argc, char** argv) {
    std::vector<fs::path> candidates = moduleCandidates();
    std::string faults;
    for (const fs::path& file : candidates) {
        std::error_code ec;
        if (!fs::exists(file, ec)) continue;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            faults += "  " + std::string(dlerror()) + "\n";
            continue;
        }
        auto entry = reinterpret_cast<quillo::GameModuleEntry>(dlsym(module, quillo::kGameModuleEntry));
        if (!entry) {
            faults += "  " + file.string() + " has no " + quillo::kGameModuleEntry + "\n";
            continue;
        }
        return entry(argc, argv);
    }
    std::cerr << "quillo: the game module could not be loaded; looked for it at:\n";
    for (const fs::path& file : candidates) std::cerr << "  " << file.string() << "\n";
    std::cerr << faults << "Reinstall the game.\n";
    return kExitContentFault;
}

}  // namespace

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "";
    if (first == "--version") {
        std::cout << "quillo " << QUILLO_VERSION << "\n";
        return 0;
    }
    if (first != "settings") return runGame(argc, argv);
    // A folder that cannot be read ends the run with a message, as a content fault.
    try {
        return quillo::runSettingsCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    } catch (const fs::filesystem_error& e) {
        std::cerr << "quillo: cannot read " << e.path1().string() << ": " << e.code().message() << "\n";
        return kExitContentFault;
    }
}
