// Between the `quillo` program and the game module it loads: the module's file name and the
// entry the program calls with its own argc and argv.
#pragma once

namespace quillo {

inline constexpr const char* kGameModuleFile = "quillo-game.so";
inline constexpr const char* kGameModuleEntry = "quillo_game_main";
using GameModuleEntry = int (*)(int argc, char** argv);

}  // namespace quillo
