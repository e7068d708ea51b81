// UTF-8 <-> UTF-32 conversion, and safe forms of outside bytes for log lines and JSON. Broken
// byte sequences become U+FFFD so that bad strings in content still show as something visible.
#pragma once

#include <string>
#include <string_view>

namespace quillo {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The text with every broken sequence replaced by U+FFFD: always valid UTF-8, so JSON can
// hold it.
std::string validUtf8(std::string_view text);
// validUtf8, with control characters written as \xNN, so a quoted name cannot break a log line.
std::string printableText(std::string_view text);

}  // namespace quillo
