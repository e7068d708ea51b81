// Rounding of slider positions: to the nearest whole number, halves to the even neighbour,
// whatever the floating-point environment says.
#pragma once

#include <cmath>

namespace quillo {

inline int roundHalfToEven(float value) {
    float below = std::floor(value);
    float rest = value - below;
    int n = static_cast<int>(below);
    if (rest > 0.5f) return n + 1;
    if (rest < 0.5f) return n;
    return (n % 2 == 0) ? n : n + 1;
}

}  // namespace quillo
