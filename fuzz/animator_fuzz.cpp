// An animator controller file: read as the game reads it, never more than a fault.
#include "fuzz_input.h"
#include "platform/render/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillo;
    auto table = fuzz::document(data, size);
    if (!table) return 0;
    std::string error;
    parseAnimatorController("fuzz", *table, error);
    return 0;
}
