// Where a settings file that cannot be used, or a file in the way beside it, is moved, so
// it is kept and never overwritten.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace quillo {

// The companion files SQLite may keep beside a database; they move with it.
inline constexpr const char* kSqliteCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// "<store>.broken-YYYYmmdd-HHMMSS" in UTC; if that name (or one of its companions) is taken,
// "-1", "-2"... is added until a free one is found.
std::filesystem::path brokenStorePath(const std::filesystem::path& store,
                                      std::chrono::system_clock::time_point now,
                                      const std::function<bool(const std::filesystem::path&)>& taken);

// "<companion>.stray-YYYYmmdd-HHMMSS", with "-1", "-2"... added while taken: for a journal or
// log that does not belong to the store beside it.
std::filesystem::path strayCompanionPath(const std::filesystem::path& companion,
                                         std::chrono::system_clock::time_point now,
                                         const std::function<bool(const std::filesystem::path&)>& taken);

}  // namespace quillo
