/*
 * Renders either kind of setting as plain text, without quoting or escaping it.
 */
#include "platform/store/setting_value.h"

namespace quillo {

std::string settingText(const SettingValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

}  // namespace quillo
