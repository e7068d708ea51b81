#include "platform/store/settings_file.h"

#include "platform/store/settings_schema.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace quillo {

namespace {

namespace fs = std::filesystem;

// SQLite takes a file too short to hold its header for an empty database and would write
// over it, so anything that does not start like a database is refused before SQLite sees it.
bool startsLikeADatabase(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::ifstream stream(file, std::ios::binary);
    char head[sizeof kMagic] = {};
    stream.read(head, sizeof head);
    return stream.gcount() == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

bool provesBroken(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string explain(int code, const std::string& error) {
    if (code == SQLITE_READONLY_ROLLBACK) {
        return "it is read-only and holds an unfinished write that can only be undone once it may be written";
    }
    return error;
}

bool hasLog(const fs::path& file) {
    std::error_code ec;
    const fs::path log(file.string() + "-wal");
    return fs::is_regular_file(log, ec) && fs::file_size(log, ec) > 0 && !ec;
}

// A file found unusable is closed; a write-ahead log that was there before may not be its
// own, so closing must not write it in. One made by this opening is removed as usual.
FileAttempt unusable(SqliteDb& db, bool logWasThere, FileOutcome outcome, std::string reason, bool busy = false) {
    if (logWasThere) db.skipCheckpointOnClose();
    return {outcome, SqliteDb(), std::move(reason), busy};
}

}  // namespace

FileAttempt attemptSettingsFile(const fs::path& file, bool create, BusyBudget budget) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        return {FileOutcome::Unavailable, {}, fs::is_directory(status) ? "a folder is in its place" : "it is not a file"};
    }
    if (!existed && !create) return {FileOutcome::Unavailable, {}, "it is missing"};
    // An empty file is what an interrupted first start leaves; it holds nothing to keep.
    if (existed && fs::file_size(file, ec) != 0 && !ec && !startsLikeADatabase(file)) {
        return {FileOutcome::Unfit, {}, "it is not an SQLite database"};
    }

    const bool logWasThere = hasLog(file);
    SqliteDb::Opened opened = SqliteDb::open(
        file.string(), create ? SqliteDb::Mode::ReadWriteCreate : SqliteDb::Mode::ReadWrite, budget);
    if (!opened.db.isOpen()) {
        return {provesBroken(opened.code) ? FileOutcome::Unfit : FileOutcome::Unavailable, {}, opened.error};
    }
    SqliteDb db = std::move(opened.db);
    db.exec("PRAGMA synchronous = FULL");
    // Checked before anything is changed, so a file that is not ours stays exactly as it was.
    const SchemaCheck check = prepareSettingsSchema(db);
    switch (check.state) {
        case SchemaState::Ready:
            break;
        case SchemaState::Unfit:
            return unusable(db, logWasThere, FileOutcome::Unfit, check.problem);
        case SchemaState::Failed: {
            if (provesBroken(check.code)) return unusable(db, logWasThere, FileOutcome::Unfit, check.problem);
            const int primary = check.code & 0xff;
            return unusable(db, logWasThere, FileOutcome::Unavailable, explain(check.code, check.problem),
                            primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
        }
    }
    if (db.isReadOnly()) return {FileOutcome::ReadOnly, std::move(db), {}};
    // Write-ahead logging with full syncs: a commit is on the disk when it returns, costs one
    // append and one sync, and readers are never blocked by a writer. A store that cannot
    // switch now (another program in the middle of using it) works on in its old mode.
    db.exec("PRAGMA journal_mode = WAL");
    return {FileOutcome::Ready, std::move(db), {}};
}

}  // namespace quillo
