// Seeded pseudo-random numbers for noise and humanising: our own generator, so that a
// recipe renders to the same bytes on every machine and standard library.
#pragma once

#include <cstdint>

namespace quillo::sound {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // splitmix64: tiny, fast, and every seed (0 included) gives a good sequence.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // In [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // In [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// Derives an independent seed for a sub-stream (one note, one layer) from a parent seed.
inline std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t salt) {
    Rng rng(seed ^ (salt * 0xD1B54A32D192ED03ull));
    return rng.next();
}

}  // namespace quillo::sound
