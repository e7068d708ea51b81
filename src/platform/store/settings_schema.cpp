#include "platform/store/settings_schema.h"

#include "platform/store/sqlite_db.h"

#include <sqlite3.h>

#include <optional>
#include <set>

namespace quillo {

namespace {

// STRICT keeps each value exactly as written: a whole number stays an integer, text stays
// text; the check holds integers to the 32-bit range the game reads.
constexpr const char* kCreateSql =
    "CREATE TABLE settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value ANY NOT NULL CHECK (typeof(value) = 'text' OR"
    "    (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// What went wrong inside the transaction: either SQLite could not do what was asked (the
// connection's error, taken before the rollback replaces it) or the file is not ours.
struct Finding {
    SchemaState state;
    std::string problem;
    int code = 0;
};

Finding failure(SqliteDb& db) { return {SchemaState::Failed, db.lastError(), db.lastErrorCode()}; }

std::optional<Finding> readInteger(SqliteDb& db, const char* sql, long long& value) {
    SqliteStatement query = db.prepare(sql);
    if (!query.isValid() || query.step() != StepResult::Row) return failure(db);
    value = query.columnInteger(0);
    return std::nullopt;
}

// The damage check reads every page, so a file broken in the middle is caught now and not
// at some later read.
std::optional<Finding> findDamage(SqliteDb& db) {
    SqliteStatement check = db.prepare("PRAGMA quick_check");
    if (!check.isValid() || check.step() != StepResult::Row) {
        // SQLite reading the pages and finding them malformed is proof, not a failure to look.
        const int primary = db.lastErrorCode() & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
            return Finding{SchemaState::Unfit, "damaged: " + db.lastError()};
        }
        return failure(db);
    }
    const std::string verdict = check.columnText(0);
    if (verdict != "ok") return Finding{SchemaState::Unfit, "damaged: " + verdict};
    return std::nullopt;
}

std::optional<Finding> checkOurTable(SqliteDb& db) {
    long long version = 0;
    if (auto failed = readInteger(db, "PRAGMA user_version", version)) return failed;
    if (version != kSettingsSchemaVersion) {
        return Finding{SchemaState::Unfit,
                       "not a settings store of this game (schema version " + std::to_string(version) + ")"};
    }
    SqliteStatement columns = db.prepare("SELECT name FROM pragma_table_info('settings')");
    if (!columns.isValid()) return failure(db);
    std::set<std::string> names;
    StepResult result;
    while ((result = columns.step()) == StepResult::Row) names.insert(columns.columnText(0));
    if (result == StepResult::Error) return failure(db);
    if (names != std::set<std::string>{"key", "value"}) {
        return Finding{SchemaState::Unfit, "not a settings store of this game (no settings table)"};
    }
    // Every row must be readable as one of the two kinds.
    SqliteStatement rows = db.prepare("SELECT key, value FROM settings");
    if (!rows.isValid()) return failure(db);
    while ((result = rows.step()) == StepResult::Row) {
        if (!rows.columnIsInteger(1) && !rows.columnIsText(1)) {
            return Finding{SchemaState::Unfit, "a value of an unknown kind"};
        }
    }
    if (result == StepResult::Error) return failure(db);
    return std::nullopt;
}

// Inside the open transaction: checks, and makes the table in a file that holds nothing.
std::optional<Finding> checkOrCreate(SqliteDb& db, bool mayCreate) {
    if (auto damage = findDamage(db)) return damage;
    long long objects = 0;
    if (auto failed = readInteger(db, "SELECT count(*) FROM sqlite_schema", objects)) return failed;
    if (objects != 0) return checkOurTable(db);
    long long version = 0;
    if (auto failed = readInteger(db, "PRAGMA user_version", version)) return failed;
    if (version != 0) {
        return Finding{SchemaState::Unfit,
                       "not a settings store of this game (no tables, schema version " + std::to_string(version) + ")"};
    }
    if (!mayCreate) return Finding{SchemaState::Failed, "it holds no settings yet and is read-only", SQLITE_READONLY};
    if (!db.exec(kCreateSql)) return failure(db);
    return std::nullopt;
}

}  // namespace

SchemaCheck prepareSettingsSchema(SqliteDb& db) {
    const bool readOnly = db.isReadOnly();
    if (!db.exec(readOnly ? "BEGIN" : "BEGIN IMMEDIATE")) return {SchemaState::Failed, db.lastError(), db.lastErrorCode()};
    std::optional<Finding> finding = checkOrCreate(db, !readOnly);
    if (!finding && !db.exec("COMMIT")) finding = failure(db);
    if (!finding) return {SchemaState::Ready, {}};
    db.exec("ROLLBACK");
    return {finding->state, finding->problem, finding->code};
}

bool createSettingsSchema(SqliteDb& db) { return db.exec(kCreateSql); }

}  // namespace quillo
