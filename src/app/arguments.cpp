/*
 * Picks options out of a list of command-line words by removing each one it recognises, so what
 * remains at the end is what no call asked for. The number readers accept a text only when all of
 * it was used up.
 */
#include "app/arguments.h"

#include <charconv>
#include <cstdlib>

namespace quillo {

std::optional<std::string> Arguments::take(const std::string& name, bool& missingValue) {
    for (size_t i = 0; i < words_.size(); ++i) {
        const std::string& w = words_[i];
        if (w == name) {
            if (i + 1 >= words_.size()) {
                // Set here and not cleared anywhere, so one flag can serve a whole series of
                // calls.
                missingValue = true;
                words_.erase(words_.begin() + static_cast<long>(i));
                return std::nullopt;
            }
            // Copied before the erase, which invalidates `w` and shifts the later words down.
            std::string value = words_[i + 1];
            words_.erase(words_.begin() + static_cast<long>(i), words_.begin() + static_cast<long>(i) + 2);
            return value;
        }
        // "--name=" yields an empty value, which does not count as missing.
        if (w.rfind(name + "=", 0) == 0) {
            std::string value = w.substr(name.size() + 1);
            words_.erase(words_.begin() + static_cast<long>(i));
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Arguments::takeAll(const std::string& name, bool& missingValue) {
    std::vector<std::string> out;
    while (auto v = take(name, missingValue)) out.push_back(*v);
    return out;
}

bool Arguments::takeFlag(const std::string& name) {
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i] == name) {
            words_.erase(words_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

std::optional<long long> parseWhole(const std::string& text) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12x" stops at the x and is refused, as is a number too large for long long.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace quillo
