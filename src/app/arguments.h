// A small reader of command-line words: options with values, flags, and what is left.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillo {

class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

    // Takes "--name VALUE" (or "--name=VALUE"); `missingValue` is set when the value is absent.
    std::optional<std::string> take(const std::string& name, bool& missingValue);
    // Takes every occurrence of an option that may repeat.
    std::vector<std::string> takeAll(const std::string& name, bool& missingValue);
    bool takeFlag(const std::string& name);
    const std::vector<std::string>& rest() const { return words_; }

private:
    std::vector<std::string> words_;
};

// Reads a whole decimal or fractional number; nothing when the text is not one.
std::optional<double> parseNumber(const std::string& text);
std::optional<long long> parseWhole(const std::string& text);

}  // namespace quillo
