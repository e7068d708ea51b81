// Opening the settings store: making the folder and the table, and the way out for every
// fault, so the game always gets a working store and no stored data is dropped unseen. A
// file is moved aside only when SQLite proves it broken; what merely cannot be used now
// is left as it is and tried again.
#include "core/log.h"
#include "platform/store/broken_store_name.h"
#include "platform/store/settings_file.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_companions.h"

#include <system_error>

namespace quillo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryOnly =
    "the game goes on with its settings in memory only, and nothing will be saved this time";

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

void reportAll(Log& log, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) log.error("Settings store: " + line);
}

}  // namespace

SettingsStore SettingsStore::open(const fs::path& dataFolder, Log& log, Options options) {
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    if (ec || !fs::is_directory(dataFolder)) {
        const std::string reason = ec ? ec.message() : "a file of that name is in the way";
        log.error("Settings folder " + dataFolder.string() + " cannot be created (" + reason + "); " + kMemoryOnly);
        return inMemory(log);
    }

    const fs::path file = dataFolder / kSettingsFileName;
    reportAll(log, clearCompanionsInTheWay(file));
    reportAll(log, setAsideForeignJournal(file, options.busy));
    FileAttempt attempt = attemptSettingsFile(file, true, options.busy);
    if (attempt.outcome == FileOutcome::Unfit) {
        std::vector<std::string> lines;
        if (setAsideForeignLog(file, options.busy, lines)) {
            reportAll(log, lines);
            attempt = attemptSettingsFile(file, true, options.busy);
        }
    }
    switch (attempt.outcome) {
        case FileOutcome::Ready:
            return SettingsStore(std::move(attempt.db), file, log, options);
        case FileOutcome::ReadOnly:
            log.error("Settings store " + file.string() +
                      " is read-only: the game reads it, keeps changes in memory and saves them if it can be "
                      "written again; changes not saved by then will be lost when it quits");
            return SettingsStore(std::move(attempt.db), file, log, options);
        case FileOutcome::Unavailable:
            log.error("Settings store " + file.string() + " cannot be used now (" + attempt.reason +
                      (attempt.busy ? ": another program holds it" : "") +
                      "); it is left as it is, nothing is read from it, and changes are kept in memory and "
                      "saved if it can be used again");
            return unavailable(file, log, options, attempt.reason, attempt.busy);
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
    FileAttempt fresh = attemptSettingsFile(file, true, options.busy);
    if (fresh.outcome != FileOutcome::Ready) {
        log.error(broken + "; it was moved aside to " + aside.string() + ", but a fresh store could not be made (" +
                  fresh.reason + "); " + kMemoryOnly);
        return inMemory(log);
    }
    log.error(broken + "; it was moved aside to " + aside.string() + " and a fresh store was started");
    return SettingsStore(std::move(fresh.db), file, log, options);
}

}  // namespace quillo
