#include "platform/store/settings_store.h"

#include "core/log.h"
#include "platform/store/settings_schema.h"

#include <limits>

namespace quillo {

namespace {

constexpr const char* kSelectOneSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSelectAllSql = "SELECT key, value FROM settings ORDER BY key";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteOneSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

// The table's check keeps integers in range; a value of any other shape reads as missing.
std::optional<SettingValue> readValue(const SqliteStatement& row, int column) {
    if (row.columnIsText(column)) return SettingValue(row.columnText(column));
    if (row.columnIsInteger(column)) {
        const std::int64_t number = row.columnInteger(column);
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return SettingValue(static_cast<std::int32_t>(number));
        }
    }
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(SqliteDb db, std::filesystem::path file, Log& log)
    : db_(std::move(db)), file_(std::move(file)), log_(&log) {}

SettingsStore SettingsStore::inMemory(Log& log) {
    SqliteDb::Opened opened = SqliteDb::openInMemory();
    if (!opened.db.isOpen() || !createSettingsSchema(opened.db)) {
        log.error("Settings cannot even be kept in memory (" +
                  (opened.db.isOpen() ? opened.db.lastError() : opened.error) +
                  "); every setting reads as its default");
        return SettingsStore(SqliteDb(), {}, log);
    }
    return SettingsStore(std::move(opened.db), {}, log);
}

std::optional<SettingValue> SettingsStore::find(std::string_view key) const {
    SqliteStatement query = db_.prepare(kSelectOneSql);
    if (!query.isValid()) {
        reportReadFailure();
        return std::nullopt;
    }
    query.bind(1, key);
    switch (query.step()) {
        case StepResult::Row: return readValue(query, 0);
        case StepResult::Done: return std::nullopt;
        case StepResult::Error: break;
    }
    reportReadFailure();
    return std::nullopt;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const std::optional<SettingValue> value = find(key);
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
    std::vector<SettingEntry> all;
    SqliteStatement query = db_.prepare(kSelectAllSql);
    if (!query.isValid()) {
        reportReadFailure();
        return all;
    }
    StepResult result;
    while ((result = query.step()) == StepResult::Row) {
        if (std::optional<SettingValue> value = readValue(query, 1)) {
            all.push_back({query.columnText(0), std::move(*value)});
        }
    }
    if (result == StepResult::Error) reportReadFailure();
    return all;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    write(kUpsertSql, [&](SqliteStatement& statement) {
        statement.bind(1, key);
        statement.bind(2, static_cast<std::int64_t>(value));
    });
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    write(kUpsertSql, [&](SqliteStatement& statement) {
        statement.bind(1, key);
        statement.bind(2, value);
    });
}

void SettingsStore::deleteKey(std::string_view key) {
    write(kDeleteOneSql, [&](SqliteStatement& statement) { statement.bind(1, key); });
}

void SettingsStore::deleteAll() {
    write(kDeleteAllSql, [](SqliteStatement&) {});
}

void SettingsStore::write(const char* sql, const std::function<void(SqliteStatement&)>& bind) {
    // A deleted file still takes writes through the open handle, and they would vanish
    // with it: catch that before writing.
    if (isSaved() && db_.fileHasMoved()) continueInMemory("the file was deleted or moved away");
    if (tryWrite(sql, bind)) {
        if (afterCommit_ && isSaved()) afterCommit_();
        return;
    }
    if (isSaved()) {
        continueInMemory(db_.lastError());
        if (tryWrite(sql, bind)) return;
    }
    if (!memoryWriteFailureReported_) {
        memoryWriteFailureReported_ = true;
        log_->error("A setting could not be kept even in memory (" + db_.lastError() + ")");
    }
}

bool SettingsStore::tryWrite(const char* sql, const std::function<void(SqliteStatement&)>& bind) {
    // Outside an explicit transaction each statement commits on its own, at once.
    SqliteStatement statement = db_.prepare(sql);
    if (!statement.isValid()) return false;
    bind(statement);
    return statement.step() == StepResult::Done;
}

void SettingsStore::continueInMemory(const std::string& reason) {
    std::string message = "Settings could not be saved to " + file_.string() + " (" + reason +
                          "); the game goes on with its settings in memory, and changes from now on "
                          "will be lost when it quits";
    SettingsStore memory = inMemory(*log_);
    // The old connection can still read what it holds, so the session keeps every value.
    if (!memory.absorb(db_)) message += "; the values stored so far could not be carried over either";
    log_->error(message);
    db_ = std::move(memory.db_);
    file_.clear();
}

bool SettingsStore::absorb(const SqliteDb& source) {
    SqliteStatement rows = source.prepare(kSelectAllSql);
    if (!rows.isValid() || !db_.isOpen()) return false;
    StepResult result;
    while ((result = rows.step()) == StepResult::Row) {
        const bool copied = tryWrite(kUpsertSql, [&](SqliteStatement& statement) {
            statement.bind(1, rows.columnText(0));
            if (rows.columnIsInteger(1)) {
                statement.bind(2, rows.columnInteger(1));
            } else {
                statement.bind(2, rows.columnText(1));
            }
        });
        if (!copied) return false;
    }
    return result == StepResult::Done;
}

void SettingsStore::reportReadFailure() const {
    if (readFailureReported_) return;
    readFailureReported_ = true;
    log_->error("Settings could not be read (" + db_.lastError() + "); defaults are used where a value is missing");
}

}  // namespace quillo
