// quillo-sound: synthesises the game's music and effects from their recipes (see tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "sound/tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quillo::sound::runSoundTool(args, std::cout, std::cerr);
}
