// The quillo-sound command: reads recipes, renders them and writes one WAV per recipe.
//   quillo-sound --out DIR [--stats] RECIPE.json...   render and write DIR/<name>.wav
//   quillo-sound --check RECIPE.json...               read and render, write nothing
// Every recipe is read and rendered before the first file is written, so a fault in any of
// them leaves the output folder as it was.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quillo::sound {

enum ToolExit : int { kDone = 0, kBadArguments = 2, kRecipeFault = 3, kWriteFailed = 4 };

int runSoundTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillo::sound
