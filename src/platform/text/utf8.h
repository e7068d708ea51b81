// UTF-8 <-> UTF-32 conversion for the text layer. Broken byte sequences become U+FFFD
// so that bad strings in content still render as something visible.
#pragma once

#include <string>
#include <string_view>

namespace quillo {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace quillo
