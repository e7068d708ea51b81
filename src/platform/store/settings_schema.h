// The one table of the settings file: creating it in a new file and recognising it in an
// existing one, so a file of some other shape is never taken for ours.
#pragma once

#include <string>

namespace quillo {

class SqliteDb;

inline constexpr int kSettingsSchemaVersion = 1;

enum class SchemaState {
    Ready,    // undamaged, holding our table (made now if the file held nothing yet)
    Unfit,    // SQLite proves it is not ours or damaged: `problem` says how
    Failed,   // the check itself could not be done (held, read-only, I/O): `problem` is SQLite's
};

struct SchemaCheck {
    SchemaState state;
    std::string problem;
    int code = 0;  // SQLite's extended result code for Failed
};

// Checks an opened file and, when it holds nothing yet, creates the table, all in one
// transaction that holds the write lock, so two first starts cannot both see an empty file.
// A read-only connection is checked in a read transaction and never made.
SchemaCheck prepareSettingsSchema(SqliteDb& db);

// Creates the table in a private in-memory database.
bool createSettingsSchema(SqliteDb& db);

}  // namespace quillo
