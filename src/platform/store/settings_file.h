// Opening the settings file and checking it, without moving or changing anything that is
// there: the one step that both the first opening and every later reopening take.
#pragma once

#include "platform/store/sqlite_db.h"

#include <filesystem>
#include <string>

namespace quillo {

enum class FileOutcome {
    Ready,        // ours, readable and writable
    ReadOnly,     // ours, readable, cannot be written now
    Unfit,        // SQLite proves it is not a settings store of ours, or damaged
    Unavailable,  // cannot be used now (held, I/O, read-only with a write to undo, a folder...)
};

struct FileAttempt {
    FileOutcome outcome;
    SqliteDb db;         // for Ready and ReadOnly
    std::string reason;  // for the others
    bool busy = false;   // Unavailable because another program held it past the budget
};

// Opens the file in write-ahead-log mode with full syncs and checks it (making the table
// when it holds nothing yet, all in one transaction). `create` makes a missing file.
FileAttempt attemptSettingsFile(const std::filesystem::path& file, bool create, BusyBudget budget);

}  // namespace quillo
