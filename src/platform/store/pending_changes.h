// Changes to the settings that have not reached the file yet (it was held by another
// program, or cannot be written now). Reads look here first, so the session always sees
// its own changes, and the next write carries them to the file together with its own.
#pragma once

#include "platform/store/setting_value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillo {

class PendingChanges {
public:
    PendingChanges() = default;
    // A moved-from set is empty, so a moved-from store has nothing left to save.
    PendingChanges(PendingChanges&& other) noexcept
        : erasedAll_(std::exchange(other.erasedAll_, false)), changes_(std::exchange(other.changes_, {})) {}
    PendingChanges& operator=(PendingChanges&& other) noexcept {
        erasedAll_ = std::exchange(other.erasedAll_, false);
        changes_ = std::exchange(other.changes_, {});
        return *this;
    }

    void set(std::string_view key, SettingValue value);
    void erase(std::string_view key);
    void eraseAll();

    bool empty() const { return !erasedAll_ && changes_.empty(); }
    void clear();

    // What the changes say about `key`: nothing (ask the file), or its value or absence.
    std::optional<std::optional<SettingValue>> lookup(std::string_view key) const;
    // The stored entries (sorted by key) as they read with the changes made.
    std::vector<SettingEntry> over(std::vector<SettingEntry> stored) const;

    // The changes in order as SQL: erase everything first when asked, then each key.
    struct Writer {
        std::function<bool()> eraseAll;
        std::function<bool(const std::string& key, const SettingValue& value)> set;
        std::function<bool(const std::string& key)> erase;
    };
    bool writeWith(const Writer& writer) const;

private:
    bool erasedAll_ = false;
    std::map<std::string, std::optional<SettingValue>, std::less<>> changes_;
};

}  // namespace quillo
