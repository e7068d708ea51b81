/*
 * Keeps settings readable and changeable whether or not their SQLite file can be used at the
 * moment. A setter records its change in `pending_` and calls flush(), which carries everything
 * pending to the database in one transaction and forgets it only after the commit. Reads put the
 * pending changes over what the database holds, so a caller sees its own changes while they still
 * wait. An empty `file_` marks a store in memory, which is never reopened. For a file store both
 * reads and writes may replace `db_` through reopen().
 */
#include "platform/store/settings_store.h"

#include "core/log.h"
#include "platform/store/settings_file.h"
#include "platform/store/settings_schema.h"

#include <limits>

namespace quillo {

namespace {

constexpr const char* kSelectOneSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSelectAllSql = "SELECT key, value FROM settings ORDER BY key";
// `excluded.value` is the value the INSERT brought, so setting an existing key replaces its value,
// even with one of the other kind.
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteOneSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

// The table's check keeps integers in range; a value of any other shape reads as missing.
std::optional<SettingValue> readValue(const SqliteStatement& row, int column) {
    if (row.columnIsText(column)) return SettingValue(row.columnText(column));
    if (row.columnIsInteger(column)) {
        const std::int64_t number = row.columnInteger(column);
        // Checked before the cast: 2147483648 would otherwise wrap to -2147483648 and look like a
        // real setting.
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return SettingValue(static_cast<std::int32_t>(number));
        }
    }
    return std::nullopt;
}

// Runs one statement that returns no rows. A null `key` or `value` means the SQL has no such
// parameter; the key is ?1 and the value ?2. On false the reason stays with the connection, where
// writeToBase() picks it up.
bool runStatement(SqliteDb& db, const char* sql, const std::string* key, const SettingValue* value) {
    SqliteStatement statement = db.prepare(sql);
    if (!statement.isValid()) return false;
    if (key) statement.bind(1, *key);
    if (value) {
        if (const auto* number = std::get_if<std::int32_t>(value)) {
            statement.bind(2, static_cast<std::int64_t>(*number));
        } else {
            statement.bind(2, std::get<std::string>(*value));
        }
    }
    return statement.step() == StepResult::Done;
}

}  // namespace

SettingsStore::SettingsStore(SqliteDb db, std::filesystem::path file, Log& log, Options options)
    : db_(std::move(db)), file_(std::move(file)), log_(&log), options_(options) {}

SettingsStore::~SettingsStore() {
    // This flush may write to the log and run the after-commit hook, so both must still be usable
    // when the store is destroyed.
    if (log_ && !pending_.empty()) flush();
}

SettingsStore SettingsStore::unavailable(std::filesystem::path file, Log& log, Options options, std::string reason,
                                         bool busy) {
    SettingsStore store(SqliteDb(), std::move(file), log, options);
    store.closedReason_ = std::move(reason);
    store.closedBusy_ = busy;
    // The opening has just tried the file, so reads wait a full `readRetryInterval` before trying
    // again; with the default, reads in the first two seconds fail at once with `closedReason_`.
    // Writes do not look at this time.
    store.lastReopen_ = std::chrono::steady_clock::now();
    store.unreadableReported_ = true;  // the opening has said why
    return store;
}

SettingsStore SettingsStore::inMemory(Log& log) {
    SqliteDb::Opened opened = SqliteDb::openInMemory();
    if (!opened.db.isOpen() || !createSettingsSchema(opened.db)) {
        log.error("Settings cannot even be kept in memory (" +
                  (opened.db.isOpen() ? opened.db.lastError() : opened.error) +
                  "); every setting reads as its default");
        // With no path and no open connection, each flush fails with "no database", so changes
        // stay pending and reads still find them there.
        return SettingsStore(SqliteDb(), {}, log, {});
    }
    return SettingsStore(std::move(opened.db), {}, log, {});
}

// --- reading ----------------------------------------------------------------------------------

void SettingsStore::reopenForReading() const {
    // A read-only connection counts as open here: it serves reads, and only flush() tries to
    // better it.
    if (file_.empty() || db_.isOpen()) return;
    if (std::chrono::steady_clock::now() - lastReopen_ >= options_.readRetryInterval) reopen();
}

SettingRead SettingsStore::read(std::string_view key) const {
    // The lookup answers on two levels: an empty outer optional means no pending change concerns
    // the key, an empty inner one that the key was deleted. A deleted key is Absent even if the
    // file still holds its old value.
    if (auto pending = pending_.lookup(key)) {
        if (*pending) return {SettingRead::Status::Found, **pending, {}};
        return {SettingRead::Status::Absent, std::nullopt, {}};
    }
    reopenForReading();
    SqliteStatement query = db_.prepare(kSelectOneSql);
    if (query.isValid()) {
        query.bind(1, key);
        switch (query.step()) {
            case StepResult::Row:
                if (auto value = readValue(query, 0)) return {SettingRead::Status::Found, std::move(value), {}};
                return {SettingRead::Status::Absent, std::nullopt, {}};
            case StepResult::Done: return {SettingRead::Status::Absent, std::nullopt, {}};
            case StepResult::Error: break;
        }
    }
    const std::string error = db_.isOpen() ? db_.lastError() : closedReason_;
    reportUnreadable(error);
    return {SettingRead::Status::Unreadable, std::nullopt, error};
}

std::optional<std::vector<SettingEntry>> SettingsStore::readBase() const {
    reopenForReading();
    std::vector<SettingEntry> all;
    SqliteStatement query = db_.prepare(kSelectAllSql);
    // Starts as Error so that a statement that could not be prepared ends like a step that failed.
    StepResult result = StepResult::Error;
    if (query.isValid()) {
        while ((result = query.step()) == StepResult::Row) {
            if (std::optional<SettingValue> value = readValue(query, 1)) {
                all.push_back({query.columnText(0), std::move(*value)});
            }
        }
    }
    // Only Done proves the list complete; after an error midway the rows gathered so far are
    // dropped, not passed off as everything.
    if (result == StepResult::Done) return all;
    reportUnreadable(db_.isOpen() ? db_.lastError() : closedReason_);
    return std::nullopt;
}

std::optional<std::vector<SettingEntry>> SettingsStore::readAll() const {
    std::optional<std::vector<SettingEntry>> stored = readBase();
    if (!stored) return std::nullopt;
    return pending_.over(std::move(*stored));
}

std::optional<SettingValue> SettingsStore::find(std::string_view key) const { return read(key).value; }

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const std::optional<SettingValue> value = find(key);
    // Kinds are not converted: after setString("volume", "7"), getInt("volume", 3) gives 3.
    if (value && std::holds_alternative<std::int32_t>(*value)) return std::get<std::int32_t>(*value);
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::optional<SettingValue> value = find(key);
    if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(std::move(*value));
    return std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const { return find(key).has_value(); }

std::vector<SettingEntry> SettingsStore::entries() const {
    std::optional<std::vector<SettingEntry>> all = readAll();
    // What the session changed is known even when the file cannot be read.
    return all ? std::move(*all) : pending_.over({});
}

void SettingsStore::reportUnreadable(const std::string& reason) const {
    if (unreadableReported_) return;
    // Nothing sets this flag back, so the log gets one line per store; later failures still carry
    // their reason in SettingRead::error.
    unreadableReported_ = true;
    const std::string where = file_.empty() ? std::string("memory") : file_.string();
    log_->error("Settings could not be read from " + where + " (" + reason + ")");
}

// --- writing ----------------------------------------------------------------------------------

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    // Recorded before the flush, so the change survives a failed save and goes out with the next
    // one. The other setters keep the same order.
    pending_.set(key, value);
    flush();
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    pending_.set(key, std::string(value));
    flush();
}

void SettingsStore::deleteKey(std::string_view key) {
    pending_.erase(key);
    flush();
}

void SettingsStore::deleteAll() {
    pending_.eraseAll();
    flush();
}

std::optional<SettingsStore::Failure> SettingsStore::writeToBase() {
    const PendingChanges::Writer writer{
        [&] { return runStatement(db_, kDeleteAllSql, nullptr, nullptr); },
        [&](const std::string& key, const SettingValue& value) { return runStatement(db_, kUpsertSql, &key, &value); },
        [&](const std::string& key) { return runStatement(db_, kDeleteOneSql, &key, nullptr); },
    };
    // IMMEDIATE takes the write lock at the start, so another writer is met here, before any
    // change is made. If it fails, no transaction is open and there is nothing to roll back.
    if (!db_.exec("BEGIN IMMEDIATE")) return Failure{db_.lastError(), db_.lastErrorIsBusy()};
    if (pending_.writeWith(writer) && db_.exec("COMMIT")) return std::nullopt;
    // Keep the failure's own words, before the rollback replaces them.
    Failure failure{db_.lastError(), db_.lastErrorIsBusy()};
    db_.exec("ROLLBACK");
    return failure;
}

std::optional<SettingsStore::Failure> SettingsStore::reopen() const {
    // Stamped before the attempt, so time spent waiting for a held file counts towards the
    // interval. Attempts made by writes also put off the next one by a read.
    lastReopen_ = std::chrono::steady_clock::now();
    FileAttempt attempt = attemptSettingsFile(file_, false, options_.busy);
    if (attempt.outcome == FileOutcome::Ready) {
        db_ = std::move(attempt.db);
        return std::nullopt;
    }
    if (attempt.outcome == FileOutcome::ReadOnly) {
        db_ = std::move(attempt.db);
        // The connection is kept for reading, yet a writer must be told that it failed.
        return Failure{"it is read-only", false};
    }
    // A connection that is still open stays in use for reads, so the reason is stored only when
    // there is none.
    if (!db_.isOpen()) {
        closedReason_ = attempt.reason;
        closedBusy_ = attempt.busy;
    }
    return Failure{attempt.reason, attempt.busy};
}

bool SettingsStore::flush() {
    if (pending_.empty()) return true;
    std::optional<Failure> failure;
    if (file_.empty()) {
        failure = db_.isOpen() ? writeToBase() : Failure{"no database", false};
        if (failure) {
            if (!unsavedReported_) {
                unsavedReported_ = true;
                log_->error("A setting could not be kept even in memory (" + failure->reason + ")");
            }
            return false;
        }
        pending_.clear();
        return true;
    }
    // A deleted or renamed file still takes writes through the open handle, and they would
    // vanish with it; a read-only connection can never write. Either way: open it again.
    if (!db_.isOpen() || db_.isReadOnly() || db_.fileHasMoved()) {
        failure = reopen();
        // The new connection is checked too, since the file may have gone again after it was
        // opened.
        if (!failure && db_.fileHasMoved()) failure = Failure{"the file was deleted or moved away", false};
        if (!failure && !db_.isOpen()) failure = Failure{closedReason_, closedBusy_};
    }
    if (!failure) failure = writeToBase();
    if (failure) {
        reportUnsaved(*failure);
        return false;
    }
    // Cleared only once the commit has succeeded; any earlier, a failed write would lose the
    // changes.
    pending_.clear();
    if (unsavedReported_) {
        // Lets the next outage be reported afresh: two failed saves, a good one and another
        // failure log an error, an info line and an error.
        unsavedReported_ = false;
        log_->info("Settings are saved to " + file_.string() + " again");
    }
    // Runs after `pending_` is cleared, so a hook that asks isSaved() gets true.
    if (afterCommit_) afterCommit_();
    return true;
}

void SettingsStore::reportUnsaved(const Failure& failure) {
    // The first failure settles the wording: if a busy file later fails for another reason, that
    // is not logged until a save has succeeded in between.
    if (unsavedReported_) return;
    unsavedReported_ = true;
    if (failure.busy) {
        log_->error("Settings could not be saved to " + file_.string() + " yet (" + failure.reason +
                    ": another program holds it); the change is kept and saved with the next one");
        return;
    }
    log_->error("Settings could not be saved to " + file_.string() + " (" + failure.reason +
                "); the game goes on with its settings in memory and keeps trying to save them, and changes "
                "not saved by then will be lost when it quits");
}

}  // namespace quillo
