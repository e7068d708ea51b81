// Counts heap allocations made through operator new, so benchmarks can report how many a
// frame makes.
#pragma once

#include <cstddef>

namespace quillo::bench {
std::size_t allocationCount();
}
