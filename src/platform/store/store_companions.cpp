/*
 * Judges a journal or log by trial: the store is copied to a temporary folder, with or without the
 * companion, and the copy is opened there as a settings file. Moving aside is a rename beside
 * which a line of text is added to the caller's list, and a failed rename adds a line too instead
 * of throwing. Companions that are not regular files need no trial and are moved on sight.
 */
#include "platform/store/store_companions.h"

#include "platform/store/broken_store_name.h"
#include "platform/store/settings_file.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace quillo {

namespace {

namespace fs = std::filesystem;

bool pathTaken(const fs::path& path) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link still counts as a name in
    // use.
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path companionOf(const fs::path& store, const char* suffix) { return fs::path(store.string() + suffix); }

void moveStray(const fs::path& companion, const std::string& why, std::vector<std::string>& lines) {
    const fs::path aside = strayCompanionPath(companion, std::chrono::system_clock::now(), pathTaken);
    std::error_code ec;
    fs::rename(companion, aside, ec);
    if (ec) {
        lines.push_back(companion.string() + " " + why + ", and could not be moved aside to " + aside.string() + " (" +
                        ec.message() + ")");
        return;
    }
    lines.push_back(companion.string() + " " + why + "; it was moved to " + aside.string() +
                    " and the settings store itself is left as it is");
}

// A folder of its own under the system's temporary folder, removed with what is in it.
class ProbeFolder {
public:
    ProbeFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillo-store-probe-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place. On failure path_ stays empty, which
        // soundCopy() takes as a failed trial.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ProbeFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ProbeFolder(const ProbeFolder&) = delete;
    ProbeFolder& operator=(const ProbeFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Whether SQLite finds a copy of the store sound, with the given companion beside it or
// with none. Copies only: the player's files are not touched.
bool soundCopy(const fs::path& store, const char* suffix, BusyBudget budget) {
    ProbeFolder probe;
    if (probe.path().empty()) return false;
    // The copy keeps the store's name because SQLite finds a companion by adding the suffix to the
    // database's own name: x.db goes with x.db-journal.
    const fs::path copy = probe.path() / store.filename();
    std::error_code ec;
    fs::copy_file(store, copy, ec);
    if (ec) return false;
    if (suffix) {
        fs::copy_file(companionOf(store, suffix), companionOf(copy, suffix), ec);
        if (ec) return false;
    }
    return attemptSettingsFile(copy, false, budget).outcome == FileOutcome::Ready;
}

bool isNonEmptyFile(const fs::path& path) {
    std::error_code ec;
    // The last test is needed because file_size() returns the largest possible number on error,
    // which would pass as non-empty.
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

}  // namespace

std::vector<std::string> clearCompanionsInTheWay(const fs::path& store) {
    std::vector<std::string> lines;
    for (const char* suffix : kSqliteCompanionSuffixes) {
        const fs::path companion = companionOf(store, suffix);
        std::error_code ec;
        // Links are followed here, so a companion that links to a regular file is left in place.
        const fs::file_status status = fs::status(companion, ec);
        if (!fs::exists(status) || fs::is_regular_file(status)) continue;
        moveStray(companion, fs::is_directory(status) ? "is a folder in the way" : "is not a file", lines);
    }
    return lines;
}

std::vector<std::string> setAsideForeignJournal(const fs::path& store, BusyBudget budget) {
    std::vector<std::string> lines;
    const fs::path journal = companionOf(store, "-journal");
    if (!isNonEmptyFile(journal)) return lines;
    if (!isNonEmptyFile(store)) {
        // SQLite would delete a journal beside a missing or empty store; keep it instead.
        moveStray(journal, "has no settings store to belong to", lines);
        return lines;
    }
    // This trial comes first because a half-written store can look sound alone, and its own
    // journal would then be thrown out. If neither trial succeeds, the journal stays, as nothing
    // shows whose it is.
    if (soundCopy(store, "-journal", budget)) return lines;  // the store's own unfinished write
    if (soundCopy(store, nullptr, budget)) moveStray(journal, "does not belong to the settings store beside it", lines);
    return lines;
}

bool setAsideForeignLog(const fs::path& store, BusyBudget budget, std::vector<std::string>& lines) {
    const fs::path log = companionOf(store, "-wal");
    if (!isNonEmptyFile(log) || !soundCopy(store, nullptr, budget)) return false;
    moveStray(log, "does not belong to the settings store beside it", lines);
    const fs::path index = companionOf(store, "-shm");
    // The index describes the log just dealt with, so it goes too, even when empty.
    if (pathTaken(index)) moveStray(index, "is the index of that log", lines);
    return true;
}

}  // namespace quillo
