// A scene file, read with the game's real templates and assets, then played for a few
// frames: whatever it holds, it is refused with a content fault or it runs.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (quillo::fuzz::loadFuzzScene(quillo::fuzz::text(data, size))) quillo::fuzz::play(3);
    return 0;
}
