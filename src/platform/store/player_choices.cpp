/*
 * Carries chosen settings across a full erase by reading them into memory, deleting everything and
 * writing them back. Missing choices then get their defaults from the same table that names the
 * keys to keep.
 */
#include "platform/store/player_choices.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/settings_store.h"

namespace quillo {

const std::vector<PlayerChoice>& playerChoices() {
    static const std::vector<PlayerChoice> choices{
        {"Music", std::int32_t{1}}, {"Sound", std::int32_t{1}}, {"AtlasResolution", std::int32_t{1}},
        {"Language", std::string("ENG")}};
    return choices;
}

namespace {
void put(SettingsStore& store, std::string_view key, const SettingValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        store.setInt(key, *i);
    else
        store.setString(key, std::get<std::string>(value));
}
}  // namespace

void eraseKeepingPlayerChoices(SettingsStore& store, std::initializer_list<std::string_view> alsoKept) {
    std::vector<std::pair<std::string, SettingValue>> kept;
    auto keep = [&](std::string_view key) {
        // An absent key is skipped: a choice gets its default at the end, an `alsoKept` key stays
        // absent.
        if (std::optional<SettingValue> v = store.find(key)) kept.emplace_back(std::string(key), std::move(*v));
    };
    for (const PlayerChoice& c : playerChoices()) keep(c.key);
    for (std::string_view key : alsoKept) keep(key);
    // All reads must come before this call. With "Music" 0 stored and "Language" absent, the
    // result is 0 and "ENG".
    store.deleteAll();
    for (auto& [key, value] : kept) put(store, key, value);
    writeMissingPlayerChoices(store);
}

void writeMissingPlayerChoices(SettingsStore& store) {
    for (const PlayerChoice& c : playerChoices())
        if (!store.hasKey(c.key)) put(store, c.key, c.fallback);
}

}  // namespace quillo
