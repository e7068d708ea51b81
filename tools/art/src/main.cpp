// quillo-art: rasterises the game's SVG art into SD and HD sprite atlases.
#include "art_cli.h"

#include <iostream>

int main(int argc, char** argv) {
    return quillo::art::runArtCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
