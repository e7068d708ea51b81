/*
 * Keeps the latest change per key and a flag for "everything erased", which applies before the
 * keyed changes. lookup, over and writeWith all respect that order.
 */
#include "platform/store/pending_changes.h"

namespace quillo {

void PendingChanges::set(std::string_view key, SettingValue value) {
    changes_.insert_or_assign(std::string(key), std::optional<SettingValue>(std::move(value)));
}

void PendingChanges::erase(std::string_view key) {
    // An empty value marks the key as erased; removing the entry would let the file's old value
    // show through.
    changes_.insert_or_assign(std::string(key), std::optional<SettingValue>());
}

void PendingChanges::eraseAll() {
    erasedAll_ = true;
    // Earlier changes are void after a full erase; later ones are added on top of it.
    changes_.clear();
}

void PendingChanges::clear() {
    erasedAll_ = false;
    changes_.clear();
}

std::optional<std::optional<SettingValue>> PendingChanges::lookup(std::string_view key) const {
    if (auto it = changes_.find(key); it != changes_.end()) return it->second;
    // Known to be absent, unlike nullopt below, which means the file must be asked.
    if (erasedAll_) return std::optional<SettingValue>();
    return std::nullopt;
}

std::vector<SettingEntry> PendingChanges::over(std::vector<SettingEntry> stored) const {
    if (erasedAll_) stored.clear();
    std::map<std::string, SettingValue, std::less<>> merged;
    for (SettingEntry& entry : stored) merged.emplace(std::move(entry.key), std::move(entry.value));
    // Stored a=1, b=2 with changes a=5, b erased, c=3 read as a=5, c=3.
    for (const auto& [key, value] : changes_) {
        if (value) {
            merged.insert_or_assign(key, *value);
        } else {
            merged.erase(key);
        }
    }
    std::vector<SettingEntry> all;
    all.reserve(merged.size());
    for (auto& [key, value] : merged) all.push_back({key, std::move(value)});
    return all;
}

bool PendingChanges::writeWith(const Writer& writer) const {
    if (erasedAll_ && !writer.eraseAll()) return false;
    for (const auto& [key, value] : changes_) {
        // Stops at the first failure and leaves the changes as they are, so the whole set can be
        // tried again.
        if (!(value ? writer.set(key, *value) : writer.erase(key))) return false;
    }
    return true;
}

}  // namespace quillo
