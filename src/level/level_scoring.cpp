/*
 * Turns batteries and time into bounded 32-bit ratings and works out the name of the next level
 * from text. Sums are made in 64 bits and clamped, and unusable number text gives an empty
 * optional instead of an exception.
 */
#include "level/level_scoring.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quillo {

std::int32_t truncToInt(float value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(static_cast<double>(value));
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

// With 3 batteries, a level time of 30 and 20 seconds used, the bonus is 20 and the score 30 + 10
// + 20 = 60; the time rating is 3 - 2 = 1 and the score rating trunc(1.8) = 1.
RunRatings rateRun(std::int32_t batteries, float levelTime, float elapsed) {
    RunRatings r;
    float bonus = std::max(2.0f * (levelTime - elapsed), 0.0f);
    std::int64_t score = 10LL * batteries + (batteries == 3 ? 10 : 0) + truncToInt(bonus);
    r.score = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    float share = elapsed * 3.0f / levelTime;
    // A level time of 0 can make the share infinite; truncToInt holds it at the 32-bit maximum and
    // the clamp gives 0.
    std::int64_t time = 3LL - truncToInt(share);
    r.timeRating = static_cast<std::int32_t>(std::clamp<std::int64_t>(time, 0, 3));
    r.scoreRating = std::max(truncToInt(static_cast<float>(r.score) / 100.0f * 3.0f), 0);
    return r;
}

std::int32_t plusOne(std::int32_t count) {
    return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

std::optional<std::int32_t> parseLevelNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // Trailing characters fail too: "12a" stops before the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::string> nextLevelName(const std::string& levelName, const std::string& levelNumber) {
    auto number = parseLevelNumber(levelNumber);
    if (!number || *number == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    auto underscore = levelName.find('_');
    std::string prefix = underscore == std::string::npos ? std::string() : levelName.substr(0, underscore + 1);
    return prefix + std::to_string(*number + 1);
}

}  // namespace quillo
