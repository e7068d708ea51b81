/*
 * Checks the name under which a broken settings file is set aside: the store's path, ".broken-",
 * the UTC time, and a counter if that name is in use.
 */
#include "platform/store/broken_store_name.h"

#include <gtest/gtest.h>

#include <set>

namespace quillo {
namespace {

using namespace std::chrono;

TEST(BrokenStoreName, UsesTheUtcTimeAndCountsPastTakenNames) {
    // 2024-02-29 23:59:58 UTC
    const system_clock::time_point when = sys_days{year{2024} / February / 29} + hours{23} + minutes{59} + seconds{58};
    const std::string base = "/data/settings.sqlite3.broken-20240229-235958";
    struct Case {
        const char* name;
        std::set<std::string> taken;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing taken", {}, base},
        {"name taken", {base}, base + "-1"},
        {"two taken", {base, base + "-1"}, base + "-2"},
        {"only a companion taken", {base + "-journal"}, base + "-1"},
        {"gap is reused", {base, base + "-2"}, base + "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers from the case's set instead of the disk. A name whose "-journal" companion
        // exists counts as taken too, and the lowest free number wins, not the highest plus one.
        const auto taken = [&](const std::filesystem::path& p) { return c.taken.count(p.string()) > 0; };
        EXPECT_EQ(brokenStorePath("/data/settings.sqlite3", when, taken).string(), c.expected);
    }
}

}  // namespace
}  // namespace quillo
