// Random whole and real numbers in a range, from one seeded generator per world so that
// headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace quillo {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    // Real number in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace quillo
