/*
 * Moves level records between Level components and the settings store, and picks the image names
 * that go with a record's ratings. Loading sets the key, reads the text, lets the record
 * deserialize it and then looks up sprite names; saving runs through writeRecord. The two
 * directions share a mark on the record: a failed read sets it, and writeRecord then refuses to
 * save, so progress that could not be read is not replaced. The sprite tables are static, so they
 * must be filled through the long constructor, or directly, before a load can give names.
 */
#include "progress/levels_data_reader_settings.h"

#include <algorithm>

#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/store/player_choices.h"
#include "platform/store/settings_store.h"
#include "progress/level.h"

namespace quillo {

std::vector<std::string> LevelsDataReaderSettings::PowerSpritesNames;
std::vector<std::string> LevelsDataReaderSettings::TimeSpritesnames;
std::vector<std::string> LevelsDataReaderSettings::CupSpritesName;
std::vector<std::string> LevelsDataReaderSettings::CrownSpritesName;
std::vector<std::string> LevelsDataReaderSettings::CharSpriteNames;

LevelsDataReaderSettings::LevelsDataReaderSettings(World& world) : world_(&world) {}

// Only the prefix and the world belong to this object. The table assignments in the body change
// what every other store object picks from too, including those made earlier.
LevelsDataReaderSettings::LevelsDataReaderSettings(World& world, std::vector<std::string> CharSpriteNamesArg,
                                                   std::string LevelNamePrefixArg,
                                                   std::vector<std::string> PowerSpritesNamesArg,
                                                   std::vector<std::string> TimeSpritesnamesArg,
                                                   std::vector<std::string> CupSpritesNameArg,
                                                   std::vector<std::string> CrownSpritesNameArg)
    : LevelNamePrefix(std::move(LevelNamePrefixArg)), world_(&world) {
    CharSpriteNames = std::move(CharSpriteNamesArg);
    PowerSpritesNames = std::move(PowerSpritesNamesArg);
    TimeSpritesnames = std::move(TimeSpritesnamesArg);
    CupSpritesName = std::move(CupSpritesNameArg);
    CrownSpritesName = std::move(CrownSpritesNameArg);
}

// With four entries, index 6 gives entry 3 and index -1 gives entry 0. The empty table must return
// first, since clamp would otherwise get an upper bound of -1, below its lower one. The result is
// a reference into the table, so it must be copied before the table is replaced.
const std::string& LevelsDataReaderSettings::spriteName(const std::vector<std::string>& table, int index) {
    static const std::string none;
    if (table.empty()) return none;
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

// `purpose` completes the logged sentence, as in "cannot be read" or "cannot be saved". Callers
// stop on null without logging again.
SettingsStore* LevelsDataReaderSettings::settings(const char* purpose) const {
    SettingsStore* store = world_->services().find<SettingsStore>();
    if (!store) world_->log().error(std::string("No settings store: level records cannot be ") + purpose);
    return store;
}

Level* LevelsDataReaderSettings::recordOn(SceneObject& object) const {
    Level* record = object.getComponent<Level>();
    if (!record) world_->log().error("No Level record on '" + object.path() + "'");
    return record;
}

// Positions count from 0 and level names from 1: with the prefix "L_", position 0 gives "L_1".
std::string LevelsDataReaderSettings::nameAt(size_t position) const {
    return LevelNamePrefix + std::to_string(position + 1);
}

// All saving goes through here, so the check for an unread record holds for single saves, resets
// and OpenAll alike.
void LevelsDataReaderSettings::writeRecord(SettingsStore& store, Level& record) {
    if (record.storedUnread()) {
        world_->log().error("Level record '" + record.KEY +
                            "' is not saved: the stored one could not be read and would be written over");
        return;
    }
    store.setString(record.KEY, record.SerializeData());
}

// Success with an empty text means that no string is stored; false means that the store itself
// failed. Callers must keep the two apart, because only the first may be saved over.
bool LevelsDataReaderSettings::readStoredText(const SettingsStore& store, Level& record, std::string& text,
                                              std::string& error) const {
    const SettingRead read = store.read(record.KEY);
    if (read.unreadable()) {
        record.setStoredUnread(true);
        error = read.error;
        return false;
    }
    // A later read that succeeds lifts the mark, so the record can be saved again.
    record.setStoredUnread(false);
    // Another kind of value under a level's name reads as no record ("Data Error").
    const std::string* stored = read.found() ? std::get_if<std::string>(&*read.value) : nullptr;
    text = stored ? *stored : std::string();
    return true;
}

void LevelsDataReaderSettings::LoadLevelsData(const std::vector<Ref<SceneObject>>& items) {
    SettingsStore* store = settings("read");
    if (!store) return;
    // After one read that could not be done the rest are not tried: each would wait as long.
    bool readable = true;
    for (size_t i = 0; i < items.size(); ++i) {
        SceneObject* item = items[i].get();
        if (!item) continue;  // a menu with a short last page leaves gaps
        Level* record = recordOn(*item);
        if (!record) continue;
        // The names come from the position in `items`, gaps included, and are set before reading
        // because the key is needed for it. They are therefore right even when the read fails.
        record->LevelName = record->KEY = nameAt(i);
        record->LevelNumber = std::to_string(i + 1);
        std::string text, error;
        // Once `readable` is false the && skips the read, so the error is logged once however many
        // items follow.
        if (readable && !readStoredText(*store, *record, text, error)) {
            readable = false;
            world_->log().error("Level records could not be read (" + error +
                                "); the menu shows them as the scene has them, and none is saved over");
        }
        if (!readable) {
            // The items after the failed one never reach readStoredText, so they are marked here.
            // Items loaded before the failure keep their data and can still be saved.
            record->setStoredUnread(true);
            continue;
        }
        // Deserializing comes first, as the sprite lookups use the ratings and the lock state it
        // fills in.
        record->DeserializeData(text);
        record->LevelPowerImageName = spriteName(PowerSpritesNames, record->bestPower);
        record->LevelTimeImageName = spriteName(TimeSpritesnames, record->bestTime);
        record->CharacterImageName = spriteName(CharSpriteNames, record->UnLocked ? 1 : 0);
    }
}

// A missing record is logged by recordOn and the store is then not looked up, so there is one
// message for one cause.
void LevelsDataReaderSettings::LoadLevelData(SceneObject& object) {
    Level* record = recordOn(object);
    SettingsStore* store = record ? settings("read") : nullptr;
    if (!store) return;
    record->KEY = record->LevelName;
    std::string text, error;
    if (!readStoredText(*store, *record, text, error)) {
        // Thrown before DeserializeData, so apart from KEY and the unread mark the record keeps
        // its values. LoadLevelsData logs the same failure and carries on instead.
        throw SettingsReadError("the level record '" + record->KEY + "' could not be read: " + error);
    }
    record->DeserializeData(text);
    record->LevelPowerImageName = spriteName(PowerSpritesNames, record->bestPower);
    record->LevelTimeImageName = spriteName(TimeSpritesnames, record->bestTime);
    record->CharacterImageName = spriteName(CharSpriteNames, record->UnLocked ? 1 : 0);
    // Cup and crown are both picked by bestScore, each from its own table.
    record->CupImageName = spriteName(CupSpritesName, record->bestScore);
    record->CrownImageName = spriteName(CrownSpritesName, record->bestScore);
}

void LevelsDataReaderSettings::SaveLevelData(SceneObject& object) {
    Level* record = recordOn(object);
    SettingsStore* store = record ? settings("saved") : nullptr;
    if (!store) return;
    // KEY is taken afresh from LevelName, so a changed LevelName decides where the record is
    // saved.
    record->KEY = record->LevelName;
    writeRecord(*store, *record);
}

void LevelsDataReaderSettings::InitializeDataForFirstTime(const std::vector<Ref<SceneObject>>& items) {
    if (items.empty()) return;  // nothing to write: keep the player's settings
    SettingsStore* store = settings("saved");
    if (!store) return;
    // The progress starts afresh; the player's switches, language and hints stay.
    eraseKeepingPlayerChoices(*store, {"HINTS"});
    for (size_t i = 0; i < items.size(); ++i) {
        SceneObject* item = items[i].get();
        Level* record = item ? recordOn(*item) : nullptr;
        if (!record) continue;
        record->LevelName = record->KEY = nameAt(i);
        // Only position 0 starts unlocked. The other fields are saved as the record holds them in
        // memory.
        record->UnLocked = i == 0;
        record->setStoredUnread(false);  // everything stored was erased: nothing to write over
        writeRecord(*store, *record);
    }
}

// Nothing is read first: the stored text is made from the records in memory, so they should have
// been loaded before. Records marked unread are unlocked in memory, but writeRecord does not save
// them.
void LevelsDataReaderSettings::OpenAll(const std::vector<Ref<SceneObject>>& items) {
    SettingsStore* store = settings("saved");
    if (!store) return;
    for (size_t i = 0; i < items.size(); ++i) {
        SceneObject* item = items[i].get();
        Level* record = item ? recordOn(*item) : nullptr;
        if (!record) continue;
        record->LevelName = record->KEY = nameAt(i);
        record->UnLocked = true;
        writeRecord(*store, *record);
    }
}

}  // namespace quillo
