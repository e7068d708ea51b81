// An atlas table: read as the game reads it; every sprite it accepts lies inside its sheet.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/render/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillo;
    auto table = fuzz::document(data, size);
    if (!table) return 0;
    std::string error;
    auto atlas = parseAtlas(*table, error);
    if (!atlas) return 0;
    for (auto& [name, f] : atlas->sprites) {
        const long long right = static_cast<long long>(f.x) + f.w, top = static_cast<long long>(f.y) + f.h;
        if (f.w <= 0 || f.h <= 0 || f.x < 0 || f.y < 0 || right > atlas->width || top > atlas->height) std::abort();
    }
    return 0;
}
