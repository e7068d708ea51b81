// A stored setting: each key holds either a 32-bit integer or a string.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace quillo {

using SettingValue = std::variant<std::int32_t, std::string>;

struct SettingEntry {
    std::string key;
    SettingValue value;

    bool operator==(const SettingEntry&) const = default;
};

// The value as a person reads it: the integer in decimal, or the text itself.
std::string settingText(const SettingValue& value);

}  // namespace quillo
