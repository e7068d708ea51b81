// The progress store: moves level records between memory and the settings store (one string
// per level under its name) and owns the process-wide sprite-name tables from which a
// record's image names are picked. A plain object, made for each use.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ref.h"
#include "progress/data_reader.h"

namespace quillo {

class Level;
class SceneObject;
class SettingsStore;
class World;

// A level record that could not be read from the settings store (not a missing one).
class SettingsReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelsDataReaderSettings : public IDataReader {
public:
    std::string LevelNamePrefix;

    // Shared by every store object; replaced whenever a level-selection scene is set up.
    static std::vector<std::string> PowerSpritesNames;  // by battery count
    static std::vector<std::string> TimeSpritesnames;   // by time rating
    static std::vector<std::string> CupSpritesName;     // by score rating
    static std::vector<std::string> CrownSpritesName;   // by score rating
    static std::vector<std::string> CharSpriteNames;    // 0 locked, 1 unlocked

    // `world` gives the settings store (a world service) and the log; it must outlive the
    // store object. This form leaves the tables as they are.
    explicit LevelsDataReaderSettings(World& world);
    // Sets the prefix and replaces the five tables.
    LevelsDataReaderSettings(World& world, std::vector<std::string> CharSpriteNamesArg,
                             std::string LevelNamePrefixArg, std::vector<std::string> PowerSpritesNamesArg,
                             std::vector<std::string> TimeSpritesnamesArg,
                             std::vector<std::string> CupSpritesNameArg,
                             std::vector<std::string> CrownSpritesNameArg);

    // Names item i "<prefix><i+1>", reads its record and picks power, time and character names.
    void LoadLevelsData(const std::vector<Ref<SceneObject>>& items) override;
    // Reads the record under its own LevelName and picks all five image names. Throws
    // SettingsReadError when the store could not be read: the record is then left as it
    // was and marked, so that it is not saved over the stored one.
    virtual void LoadLevelData(SceneObject& object);
    // Writes the record's stored text under its LevelName; a record whose stored text could
    // not be read is not written (and that is logged).
    virtual void SaveLevelData(SceneObject& object);
    // Erases the whole settings store, then writes level 1 unlocked and the rest locked.
    // With no items it does nothing at all.
    void InitializeDataForFirstTime(const std::vector<Ref<SceneObject>>& items);
    // Writes every item's record unlocked.
    void OpenAll(const std::vector<Ref<SceneObject>>& items);

    // A table's entry for a record's index: the nearest entry when the index lies outside
    // the table, the empty name when the table is empty.
    static const std::string& spriteName(const std::vector<std::string>& table, int index);

private:
    SettingsStore* settings(const char* purpose) const;
    Level* recordOn(SceneObject& object) const;
    std::string nameAt(size_t position) const;
    void writeRecord(SettingsStore& store, Level& record);
    // The stored text under the record's key, "" when there is none; false when unreadable.
    bool readStoredText(const SettingsStore& store, Level& record, std::string& text, std::string& error) const;

    World* world_;
};

}  // namespace quillo
