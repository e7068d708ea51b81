// The journal and write-ahead log beside the settings file: telling the store's own from
// ones that do not belong to it (another database's, or a folder in the way), which are
// moved aside so they can neither hide the player's data nor be written into it.
#pragma once

#include "platform/store/sqlite_db.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillo {

// Companions that are not files at all (a folder named like the journal, say) are moved
// aside. Returns one line per companion moved, or that could not be moved.
std::vector<std::string> clearCompanionsInTheWay(const std::filesystem::path& store);

// A rollback journal left beside the store is played into it when SQLite opens it. Tried
// first on copies: when the store is sound with it, it is the store's own and is left; when
// the store is sound only without it, it is another's and is moved aside.
std::vector<std::string> setAsideForeignJournal(const std::filesystem::path& store, BusyBudget budget);

// Called when the store with its write-ahead log is not a sound settings store: when the
// file alone is one, the log is another's and is moved aside (with its index). True if so.
bool setAsideForeignLog(const std::filesystem::path& store, BusyBudget budget, std::vector<std::string>& lines);

}  // namespace quillo
