// The persistent key-value store of the player's settings and level progress: one SQLite
// file in the data folder, every write committed at once. A key holds one value, either a
// 32-bit integer or a string; reading it as the other kind gives the default. Faults of the
// file are reported on the log and the game goes on (see docs/settings-store.md).
#pragma once

#include "platform/store/setting_value.h"
#include "platform/store/sqlite_db.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillo {

class Log;

inline constexpr const char* kSettingsFileName = "settings.sqlite3";

class SettingsStore {
public:
    // Opens <dataFolder>/settings.sqlite3, making the folder and the file as needed. A file
    // that cannot be used is moved aside and replaced by a fresh one; when nothing can be
    // written the store lives in memory. Either way one error line goes to `log`, which
    // must outlive the store.
    static SettingsStore open(const std::filesystem::path& dataFolder, Log& log);
    // A store that saves nothing, for headless runs and as the last resort.
    static SettingsStore inMemory(Log& log);

    SettingsStore(SettingsStore&&) noexcept = default;
    SettingsStore& operator=(SettingsStore&&) noexcept = default;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // The value under `key` of whichever kind it is.
    std::optional<SettingValue> find(std::string_view key) const;
    // Every key with its value, in byte order of the keys.
    std::vector<SettingEntry> entries() const;

    // True while writes reach the file; false for a store kept in memory.
    bool isSaved() const { return !file_.empty(); }
    // The file written to; empty when the store is kept in memory.
    const std::filesystem::path& filePath() const { return file_; }

    // Called after every write committed to the file, for a platform whose files need
    // copying to lasting storage (the browser's).
    void setAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }

private:
    SettingsStore(SqliteDb db, std::filesystem::path file, Log& log);

    void write(const char* sql, const std::function<void(SqliteStatement&)>& bind);
    bool tryWrite(const char* sql, const std::function<void(SqliteStatement&)>& bind);
    void continueInMemory(const std::string& reason);
    // Copies every setting of another database with our table into this store.
    bool absorb(const SqliteDb& source);
    void reportReadFailure() const;

    SqliteDb db_;
    std::filesystem::path file_;
    Log* log_;
    std::function<void()> afterCommit_;
    bool memoryWriteFailureReported_ = false;
    mutable bool readFailureReported_ = false;
};

}  // namespace quillo
