// Cost of one save, the level record write at a finish: through our settings store (WAL,
// synchronous=FULL, the write committed and synced before it returns) and raw SQLite doing
// the same write on the same kind of file with the same settings.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/log.h"
#include "platform/store/settings_store.h"

namespace quillo::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecord = "P1:0;P2:58,110,96;P3:41,25,31;P4:2,3,3;P5:2;P6:3;P7:3;P8:3;P9:8;P10:0";

// Where the file lies: 0 on the disk the benchmark runs from (a sync reaches the device),
// 1 in /dev/shm (memory: a sync costs nothing, so only our own work and SQLite's remain).
fs::path baseFor(std::int64_t where) { return where == 0 ? fs::current_path() : fs::path("/dev/shm"); }

// A fresh folder there, removed afterwards.
class DiskFolder {
public:
    explicit DiskFolder(const fs::path& base) {
        std::string pattern = (base / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~DiskFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The record differs from one save to the next, as it does in play.
std::string recordFor(std::int64_t n) { return std::string(kRecord) + std::to_string(n % 10); }

void StoreSaveRaw(benchmark::State& state) {
    DiskFolder folder(baseFor(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "settings.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &upsert, nullptr);
    std::int64_t n = 0;
    for (auto _ : state) {
        const std::string record = recordFor(n++);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, "Quillo_7", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, record.c_str(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void StoreSaveOurs(benchmark::State& state) {
    DiskFolder folder(baseFor(state.range(0)));
    Log log;
    log.setEcho(false);
    SettingsStore store = SettingsStore::open(folder.path(), log);
    std::int64_t n = 0;
    for (auto _ : state) store.setString("Quillo_7", recordFor(n++));
    if (!store.isSaved()) state.SkipWithError("the store could not save");
}

BENCHMARK(StoreSaveRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreSaveOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo::bench
