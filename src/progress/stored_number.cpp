/*
 * Converts between stored text and numbers. Reading trims white space, takes one sign, then
 * gathers digits in 64 bits so that range checks come before narrowing to 32. Writing rounds first
 * and range-checks the rounded value, so the final cast is always defined.
 */
#include "progress/stored_number.h"

#include <cmath>
#include <limits>

namespace quillo {

namespace {

bool isStoredWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<std::int32_t> readStoredInt(std::string_view text) {
    while (!text.empty() && isStoredWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isStoredWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty or blank text and a lone sign, which would otherwise read as 0.
    if (text.empty()) return std::nullopt;
    // One past the largest magnitude keeps INT32_MIN readable.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so a long digit string is refused before the 64-bit sum can
        // overflow.
        if (magnitude > limit) return std::nullopt;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    // "-2147483648" passes, while "2147483648" gets through the loop and is refused here.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t readStoredIntOr0(std::string_view text) { return readStoredInt(text).value_or(0); }

double roundHalfToEven(double value) {
    double nearest = std::round(value);  // halves away from zero
    // 2.5 rounds to 3, which is odd, so it steps back to 2; -2.5 gives -2, and 3.5 stays 4.
    if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(nearest, 2.0) != 0.0)
        nearest -= std::copysign(1.0, value);
    return nearest;
}

std::string writeStoredTime(float seconds) {
    double whole = roundHalfToEven(static_cast<double>(seconds));
    if (!std::isfinite(whole) || whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max())
        return "0";
    return std::to_string(static_cast<std::int32_t>(whole));
}

}  // namespace quillo
