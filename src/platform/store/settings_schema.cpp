#include "platform/store/settings_schema.h"

#include "platform/store/sqlite_db.h"

#include <optional>
#include <set>

namespace quillo {

namespace {

// STRICT keeps each value exactly as written: a whole number stays an integer, text stays
// text; the check holds integers to the 32-bit range the game reads.
constexpr const char* kCreateSql =
    "BEGIN;"
    "CREATE TABLE settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value ANY NOT NULL CHECK (typeof(value) = 'text' OR"
    "    (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

std::optional<int> readUserVersion(SqliteDb& db) {
    SqliteStatement query = db.prepare("PRAGMA user_version");
    if (!query.isValid() || query.step() != StepResult::Row) return std::nullopt;
    return static_cast<int>(query.columnInteger(0));
}

// The damage check reads every page, so a file broken in the middle is caught now and not
// at some later read.
std::optional<std::string> findDamage(SqliteDb& db) {
    SqliteStatement check = db.prepare("PRAGMA quick_check");
    if (!check.isValid()) return db.lastError();
    if (check.step() != StepResult::Row) return db.lastError();
    const std::string verdict = check.columnText(0);
    if (verdict != "ok") return "damaged: " + verdict;
    return std::nullopt;
}

std::optional<std::string> readSchemaObjectCount(SqliteDb& db, int& count) {
    SqliteStatement query = db.prepare("SELECT count(*) FROM sqlite_schema");
    if (!query.isValid() || query.step() != StepResult::Row) return db.lastError();
    count = static_cast<int>(query.columnInteger(0));
    return std::nullopt;
}

std::optional<std::string> checkOurTable(SqliteDb& db) {
    const std::optional<int> version = readUserVersion(db);
    if (!version) return db.lastError();
    if (*version != kSettingsSchemaVersion) {
        return "not a settings store of this game (schema version " + std::to_string(*version) + ")";
    }
    SqliteStatement columns = db.prepare("SELECT name FROM pragma_table_info('settings')");
    if (!columns.isValid()) return db.lastError();
    std::set<std::string> names;
    StepResult result;
    while ((result = columns.step()) == StepResult::Row) names.insert(columns.columnText(0));
    if (result == StepResult::Error) return db.lastError();
    if (names != std::set<std::string>{"key", "value"}) return "not a settings store of this game (no settings table)";

    // Every row must be readable as one of the two kinds.
    SqliteStatement rows = db.prepare("SELECT key, value FROM settings");
    if (!rows.isValid()) return db.lastError();
    while ((result = rows.step()) == StepResult::Row) {
        if (!rows.columnIsInteger(1) && !rows.columnIsText(1)) return "a value of an unknown kind";
    }
    if (result == StepResult::Error) return db.lastError();
    return std::nullopt;
}

}  // namespace

bool createSettingsSchema(SqliteDb& db) {
    if (db.exec(kCreateSql)) return true;
    db.exec("ROLLBACK");
    return false;
}

SchemaCheck inspectSettingsSchema(SqliteDb& db) {
    if (auto damage = findDamage(db)) return {SchemaState::Unfit, *damage};
    int objects = 0;
    if (auto problem = readSchemaObjectCount(db, objects)) return {SchemaState::Unfit, *problem};
    if (objects == 0) {
        const std::optional<int> version = readUserVersion(db);
        if (!version) return {SchemaState::Unfit, db.lastError()};
        if (*version != 0) {
            return {SchemaState::Unfit, "not a settings store of this game (no tables, schema version " +
                                            std::to_string(*version) + ")"};
        }
        return {SchemaState::Empty, {}};
    }
    if (auto problem = checkOurTable(db)) return {SchemaState::Unfit, *problem};
    return {SchemaState::Ready, {}};
}

}  // namespace quillo
