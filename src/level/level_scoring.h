// The arithmetic of a finished run: score, time rating, score rating, and the name of the
// level that follows. Kept apart from the controller so the tables of cases test it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillo {

struct RunRatings {
    std::int32_t score = 0;        // 10 per battery, 10 more for exactly 3, plus the time bonus
    std::int32_t timeRating = 0;   // 0 to 3, whatever the level's time (even none or below 0)
    std::int32_t scoreRating = 0;  // trunc(score / 100 x 3), never below 0 (134 and more give 4)
};

// All in single precision, truncated toward zero, as the records have always been rated.
RunRatings rateRun(std::int32_t batteries, float levelTime, float elapsed);

// A float truncated toward zero into the 32-bit range (NaN gives 0), so no rating can
// overflow whatever the level's numbers.
std::int32_t truncToInt(float value);

// One more play, held at the 32-bit maximum instead of wrapping to a negative count.
std::int32_t plusOne(std::int32_t count);

// A level number as scenes write it: an optional "-" and decimal digits, nothing else,
// within the 32-bit range.
std::optional<std::int32_t> parseLevelNumber(const std::string& text);

// The name of the level after `levelName`/`levelNumber`: the name up to and including its
// first "_" (nothing when it has none), then the number plus one. Empty when the number is
// not a decimal integer or is the largest one.
std::optional<std::string> nextLevelName(const std::string& levelName, const std::string& levelNumber);

}  // namespace quillo
