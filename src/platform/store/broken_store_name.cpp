/*
 * Builds a free file name from the old path, a label, a time stamp and, if needed, a counter. Both
 * public functions end in freeName and differ in what they count as taken. Nothing is created or
 * moved here; whether a name is in use is decided by the caller's `taken`.
 */
#include "platform/store/broken_store_name.h"

#include <ctime>

namespace quillo {

namespace {

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    // gmtime_r fills the local struct, so no static buffer is shared between threads.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool nameOrCompanionTaken(const std::filesystem::path& candidate,
                          const std::function<bool(const std::filesystem::path&)>& taken) {
    if (taken(candidate)) return true;
    // A free main name is not enough: a leftover "-wal" beside it would look to SQLite like part
    // of the moved database.
    for (const char* suffix : kSqliteCompanionSuffixes) {
        if (taken(std::filesystem::path(candidate.string() + suffix))) return true;
    }
    return false;
}

std::filesystem::path freeName(const std::string& base,
                               const std::function<bool(const std::filesystem::path&)>& taken) {
    std::filesystem::path candidate(base);
    // The number is added to `base`, not to the last candidate, so the names run "-1", "-2" and
    // not "-1-2". The loop ends only when `taken` answers false.
    for (int counter = 1; taken(candidate); ++counter) candidate = base + "-" + std::to_string(counter);
    return candidate;
}

}  // namespace

std::filesystem::path brokenStorePath(const std::filesystem::path& store,
                                      std::chrono::system_clock::time_point now,
                                      const std::function<bool(const std::filesystem::path&)>& taken) {
    return freeName(store.string() + ".broken-" + utcStamp(now),
                    [&](const std::filesystem::path& candidate) { return nameOrCompanionTaken(candidate, taken); });
}

std::filesystem::path strayCompanionPath(const std::filesystem::path& companion,
                                         std::chrono::system_clock::time_point now,
                                         const std::function<bool(const std::filesystem::path&)>& taken) {
    // Only the name itself is tested here, without the companion suffixes.
    return freeName(companion.string() + ".stray-" + utcStamp(now), taken);
}

}  // namespace quillo
