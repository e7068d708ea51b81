// How numbers look in a level record's stored text: lenient whole-number reading (unreadable
// text is no number), times rounded half to even and written as plain digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

// White space around, an optional "+" or "-", decimal digits, within the 32-bit range;
// anything else cannot be read.
std::optional<std::int32_t> readStoredInt(std::string_view text);
// The same, with 0 for text that cannot be read.
std::int32_t readStoredIntOr0(std::string_view text);

// To the nearest whole number, an exact half going to the even neighbour.
double roundHalfToEven(double value);

// A time as the record stores it: rounded half to even, written as decimal digits with no
// decimal point. A time that cannot be held as a 32-bit whole number is written "0", which
// is also what reading it back would give.
std::string writeStoredTime(float seconds);

}  // namespace quillo
