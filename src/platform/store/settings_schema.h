// The one table of the settings file: creating it in a new file and recognising it in an
// existing one, so a file of some other shape is never taken for ours.
#pragma once

#include <string>

namespace quillo {

class SqliteDb;

inline constexpr int kSettingsSchemaVersion = 1;

// Creates the table in an empty database. False on failure (the connection says why).
bool createSettingsSchema(SqliteDb& db);

enum class SchemaState { Ready, Empty, Unfit };

struct SchemaCheck {
    SchemaState state;
    std::string problem;  // why it is unfit
};

// Reads an opened database through: undamaged and holding our table (Ready), holding
// nothing yet (Empty), or anything else (Unfit, with the reason).
SchemaCheck inspectSettingsSchema(SqliteDb& db);

}  // namespace quillo
