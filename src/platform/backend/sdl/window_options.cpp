/*
 * Parses a size such as 1280x720, giving nothing unless both sides are whole numbers from 1 to
 * 16384.
 */
#include "platform/backend/sdl/window_options.h"

#include <charconv>

namespace quillo {

std::optional<PixelSize> parsePixelSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto side = [](std::string_view s, int& out) {
        if (s.empty()) return false;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // Having to reach the end rejects trailing text: in 12x34x56 the second side stops at the
        // second x.
        return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= 16384;
    };
    PixelSize size;
    if (!side(text.substr(0, x), size.width) || !side(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

}  // namespace quillo
