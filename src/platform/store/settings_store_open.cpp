// Opening the settings file: making the folder and the table, and the way out for every
// fault, so the game always gets a working store and no stored data is dropped unseen.
#include "core/log.h"
#include "platform/store/broken_store_name.h"
#include "platform/store/settings_schema.h"
#include "platform/store/settings_store.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace quillo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryOnly =
    "the game goes on with its settings in memory only, and nothing will be saved this time";

enum class FileOutcome { Ready, Unfit, Unwritable, ReadOnly };

struct FileAttempt {
    FileOutcome outcome;
    SqliteDb db;
    std::string reason;
};

// SQLite takes a file too short to hold its header for an empty database and would write
// over it, so anything that does not start like a database is refused before SQLite sees it.
bool startsLikeADatabase(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::ifstream stream(file, std::ios::binary);
    char head[sizeof kMagic] = {};
    stream.read(head, sizeof head);
    return stream.gcount() == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

FileAttempt attemptFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) return {FileOutcome::Unfit, {}, "it is not a regular file"};
    // An empty file is what an interrupted first start leaves; it holds nothing to keep.
    if (existed && fs::file_size(file, ec) != 0 && !ec && !startsLikeADatabase(file)) {
        return {FileOutcome::Unfit, {}, "it is not an SQLite database"};
    }

    SqliteDb::Opened opened = SqliteDb::open(file.string(), true);
    if (!opened.db.isOpen()) {
        return {existed ? FileOutcome::Unfit : FileOutcome::Unwritable, {}, opened.error};
    }
    SqliteDb db = std::move(opened.db);
    const SchemaCheck check = inspectSettingsSchema(db);
    switch (check.state) {
        case SchemaState::Unfit:
            // Another program holding the file is no fault of the file: leave it where it is.
            if (db.lastErrorIsBusy()) return {FileOutcome::Unwritable, {}, "it is in use by another program"};
            return {FileOutcome::Unfit, {}, check.problem};
        case SchemaState::Empty:
            if (db.isReadOnly()) return {FileOutcome::Unwritable, {}, "it is read-only"};
            if (!createSettingsSchema(db)) return {FileOutcome::Unwritable, {}, db.lastError()};
            return {FileOutcome::Ready, std::move(db), {}};
        case SchemaState::Ready:
            if (db.isReadOnly()) return {FileOutcome::ReadOnly, std::move(db), "it is read-only"};
            return {FileOutcome::Ready, std::move(db), {}};
    }
    return {FileOutcome::Unfit, {}, "unknown state"};
}

// Moves the file and any journal beside it (a stale journal would be played into the fresh
// file). Returns what went wrong, or nothing.
std::optional<std::string> moveAside(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return ec.message();
    for (const char* suffix : kSqliteCompanionSuffixes) {
        const fs::path companion(file.string() + suffix);
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, fs::path(aside.string() + suffix), ec);
        if (ec) return "its " + std::string(suffix + 1) + " file: " + ec.message();
    }
    return std::nullopt;
}

bool pathTaken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

SettingsStore SettingsStore::open(const fs::path& dataFolder, Log& log) {
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    if (ec || !fs::is_directory(dataFolder)) {
        const std::string reason = ec ? ec.message() : "a file of that name is in the way";
        log.error("Settings folder " + dataFolder.string() + " cannot be created (" + reason + "); " + kMemoryOnly);
        return inMemory(log);
    }

    const fs::path file = dataFolder / kSettingsFileName;
    FileAttempt attempt = attemptFile(file);
    switch (attempt.outcome) {
        case FileOutcome::Ready:
            return SettingsStore(std::move(attempt.db), file, log);
        case FileOutcome::Unwritable:
            log.error("Settings store " + file.string() + " cannot be written (" + attempt.reason + "); " + kMemoryOnly);
            return inMemory(log);
        case FileOutcome::ReadOnly: {
            SettingsStore store = inMemory(log);
            if (!store.absorb(attempt.db)) {
                log.error("Settings store " + file.string() + " is read-only and could not be read through (" +
                          attempt.db.lastError() + "); " + kMemoryOnly);
                return inMemory(log);
            }
            log.error("Settings store " + file.string() +
                      " is read-only; the game goes on with its settings in memory, and changes will not be "
                      "saved this time");
            return store;
        }
        case FileOutcome::Unfit:
            break;
    }

    const fs::path aside = brokenStorePath(file, std::chrono::system_clock::now(), pathTaken);
    const std::string broken = "Settings store " + file.string() + " cannot be read (" + attempt.reason + ")";
    if (auto failure = moveAside(file, aside)) {
        log.error(broken + " and could not be moved aside to " + aside.string() + " (" + *failure +
                  "); it is left as it is, and " + kMemoryOnly);
        return inMemory(log);
    }
    FileAttempt fresh = attemptFile(file);
    if (fresh.outcome != FileOutcome::Ready) {
        log.error(broken + "; it was moved aside to " + aside.string() + ", but a fresh store could not be made (" +
                  fresh.reason + "); " + kMemoryOnly);
        return inMemory(log);
    }
    log.error(broken + "; it was moved aside to " + aside.string() + " and a fresh store was started");
    return SettingsStore(std::move(fresh.db), file, log);
}

}  // namespace quillo
