// The persistent key-value store of the player's settings and level progress: one SQLite
// file in the data folder, every write committed at once. A key holds one value, either a
// 32-bit integer or a string; reading it as the other kind gives the default. Another
// program holding the file is waited out; a change that cannot reach the file yet is kept
// and saved with the next one; faults are reported on the log and the game goes on (see
// docs/settings-store.md).
#pragma once

#include "platform/store/pending_changes.h"
#include "platform/store/setting_value.h"
#include "platform/store/sqlite_db.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <functional>
#include <vector>

namespace quillo {

class Log;

inline constexpr const char* kSettingsFileName = "settings.sqlite3";

// A read that tells a missing key from one that could not be read.
struct SettingRead {
    enum class Status { Found, Absent, Unreadable };
    Status status;
    std::optional<SettingValue> value;  // when Found
    std::string error;                  // when Unreadable

    bool found() const { return status == Status::Found; }
    bool absent() const { return status == Status::Absent; }
    bool unreadable() const { return status == Status::Unreadable; }
};

// How the store waits for another program that holds its file.
struct SettingsStoreOptions {
    BusyBudget busy;  // how long one read or write waits for another program
    // How often reads try again a file that could not be opened, so that a menu reading many
    // keys does not wait for each (every write tries again); tests shorten it.
    std::chrono::milliseconds readRetryInterval{2000};
};

class SettingsStore {
public:
    using Options = SettingsStoreOptions;

    // Opens <dataFolder>/settings.sqlite3, making the folder and the file as needed. A file
    // that SQLite proves broken is moved aside and replaced by a fresh one; one that cannot
    // be used now is left as it is. Either way one error line goes to `log`, which must
    // outlive the store.
    static SettingsStore open(const std::filesystem::path& dataFolder, Log& log, Options options = {});
    // A store that saves nothing, for headless runs and as the last resort.
    static SettingsStore inMemory(Log& log);

    SettingsStore(SettingsStore&&) noexcept = default;
    SettingsStore& operator=(SettingsStore&&) noexcept = default;
    // Makes a last try to save changes that have not reached the file.
    ~SettingsStore();

    // The value under `key`, its absence, or that it could not be read.
    SettingRead read(std::string_view key) const;
    // Every key with its value in byte order of the keys; nothing when they could not be read.
    std::optional<std::vector<SettingEntry>> readAll() const;

    // Lenient reads: a value that could not be read counts as missing (reported once).
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;
    std::optional<SettingValue> find(std::string_view key) const;
    std::vector<SettingEntry> entries() const;

    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // True while every change has reached the file; false for a store kept in memory and
    // while changes wait to be saved.
    bool isSaved() const { return !file_.empty() && db_.isOpen() && !db_.isReadOnly() && pending_.empty(); }
    // The file written to; empty when the store is kept in memory.
    const std::filesystem::path& filePath() const { return file_; }

    // Called after every write committed to the file, for a platform whose files need
    // copying to lasting storage (the browser's).
    void setAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }

private:
    SettingsStore(SqliteDb db, std::filesystem::path file, Log& log, Options options);
    // A store whose file cannot be used now: reads fail until it can, changes wait.
    static SettingsStore unavailable(std::filesystem::path file, Log& log, Options options, std::string reason,
                                     bool busy);

    struct Failure {
        std::string reason;
        bool busy = false;  // another program held the file past the budget
    };

    // Tries to carry every pending change to the file in one transaction.
    bool flush();
    std::optional<Failure> writeToBase();
    // Opens the file again, never creating it; keeps the old connection unless the new one
    // is better. Says why the file cannot be written, if it cannot.
    std::optional<Failure> reopen() const;
    void reopenForReading() const;
    void reportUnsaved(const Failure& failure);
    void reportUnreadable(const std::string& reason) const;
    std::optional<std::vector<SettingEntry>> readBase() const;

    mutable SqliteDb db_;  // the file (possibly read-only, or not open at all), or memory
    std::filesystem::path file_;
    Log* log_;
    std::function<void()> afterCommit_;
    Options options_;
    PendingChanges pending_;
    mutable std::string closedReason_;  // why db_ is not open, for a file store
    mutable bool closedBusy_ = false;
    mutable std::chrono::steady_clock::time_point lastReopen_{};
    bool unsavedReported_ = false;
    mutable bool unreadableReported_ = false;
};

}  // namespace quillo
