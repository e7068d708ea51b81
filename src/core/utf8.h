// Reading UTF-8 one character at a time, and making text that may hold broken UTF-8 (a
// stored value, a name from content) safe to print in JSON, in a log line or on one line
// of command output, while still showing what the bytes were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillo {

struct Utf8Char {
    char32_t codePoint;  // meaningful only when valid
    std::size_t length;  // bytes taken, at least 1: a broken sequence is taken as one piece
    bool valid;
};

// The character that starts at byte `at` (which must lie inside `text`). Overlong forms,
// surrogates and code points past U+10FFFF are broken sequences.
Utf8Char readUtf8Char(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

// Valid text comes back unchanged; each byte of a broken sequence becomes the four
// characters \xHH, so the result is valid UTF-8 and shows the bytes that were there.
std::string escapeInvalidUtf8(std::string_view text);

// For one line of output: as escapeInvalidUtf8, and also a backslash written \\, tab \t,
// newline \n, carriage return \r and every other control character \xHH, so the line
// cannot be split or corrupted by what it shows, and reads back unambiguously.
std::string escapeForOneLine(std::string_view text);

}  // namespace quillo
