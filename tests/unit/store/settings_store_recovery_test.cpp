/*
 * Spoils, locks, removes or blocks the file a settings store lives in, then checks three things
 * together: which files lie in the folder, what the log holds, and whether the store still takes
 * values. The fixture's folder and log are shared by the stores a test opens, so log counts add up
 * across openings unless a test clears the log. Damage comes either as raw bytes or as SQL through
 * a separate SQLite connection. A store that cannot reach its file must say so through isSaved()
 * and keep the session's values in memory; where the file becomes usable again, a later write goes
 * to it.
 */
#include "core/log.h"
#include "platform/store/settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <regex>

namespace quillo {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Runs SQL on the file through a connection of the test's own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    // sqlite3_open makes the database when the file is missing, which is how some cases build a
    // foreign one from nothing. A failed ASSERT leaves only this helper, so the calling test goes
    // on after it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the result is checked only after
    // closing: an ASSERT returns early and would leave the connection open on the file.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Matches by prefix, so a companion moved aside together with its file is found and counted too.
// Directory order is unspecified; sorting puts a file directly ahead of its own "-journal",
// because a name sorts before a longer one that begins with it.
std::vector<fs::path> brokenFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().filename().string().starts_with("settings.sqlite3.broken-")) found.push_back(item.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Eight digits, six digits and an optional number, as in
// settings.sqlite3.broken-12345678-123456-1. Used with regex_match, which needs the whole name to
// fit, so a name ending in "-journal" does not pass.
const std::regex kBrokenName(R"(settings\.sqlite3\.broken-\d{8}-\d{6}(-\d+)?)");

// Stores here open directly in the temporary folder. They are locals of the test bodies, so they
// are gone before the folder and log they use are destroyed.
class SettingsStoreRecoveryTest : public ::testing::Test {
protected:
    SettingsStoreRecoveryTest() { log.setEcho(false); }

    fs::path data() const { return folder.path(); }
    fs::path file() const { return folder.path() / "settings.sqlite3"; }

    // The one error line, checked to name both the file and where it went.
    void expectMovedAsideOnce(const fs::path& aside) {
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& entry = log.entries()[0];
        EXPECT_EQ(entry.level, LogLevel::Error);
        // The space after the path matters: the name it was moved to begins with the same text,
        // "settings.sqlite3.broken-", and would satisfy the search without the original file being
        // named at all.
        EXPECT_NE(entry.text.find(file().string() + " "), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find(aside.string()), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find("fresh store"), std::string::npos) << entry.text;
    }

    // Needs a store with no entries, and leaves HINTS at 25 in it; the reopening test reads that
    // value back.
    static void expectWorkingAndSaved(SettingsStore& store) {
        EXPECT_TRUE(store.isSaved());
        EXPECT_TRUE(store.entries().empty());
        store.setInt("HINTS", 25);
        EXPECT_EQ(store.getInt("HINTS"), 25);
    }

    TempFolder folder;
    Log log;
};

// Files that are not a usable settings store, made in different ways.
TEST_F(SettingsStoreRecoveryTest, UnusableFileIsMovedAsideAndReplaced) {
    // spoil is given a path where nothing exists yet and must make the file itself.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { writeBytes(f, std::string(5000, '\x5a') + "not a database"); }},
        {"short garbage", [](const fs::path& f) { writeBytes(f, "x"); }},
        {"another program's database",
         [](const fs::path& f) { runSql(f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"); }},
        {"our table name, other columns", [](const fs::path& f) { runSql(f, "CREATE TABLE settings (k TEXT, v TEXT);"); }},
        {"settings of a newer version",
         [](const fs::path& f) {
             // SQLite keeps user_version in the file header and gives it no meaning of its own, so
             // turning the file down over it is up to the store.
             runSql(f, "CREATE TABLE settings (key TEXT PRIMARY KEY, value ANY) STRICT; PRAGMA user_version = 7;");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and log, so "exactly one" below holds for every case; in
        // the fixture's shared ones the counts would grow with each round.
        TempFolder local;
        const fs::path f = local.path() / "settings.sqlite3";
        c.spoil(f);
        const bool wasFile = fs::is_regular_file(f);
        // Read before opening, because afterwards a fresh store sits under this name and the
        // spoiled bytes are found only under the new one.
        const std::string before = wasFile ? readBytes(f) : "";

        Log quiet;
        quiet.setEcho(false);
        SettingsStore store = SettingsStore::open(local.path(), quiet);

        std::vector<fs::path> aside = brokenFilesIn(local.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), kBrokenName)) << aside[0];
        if (wasFile) {
            EXPECT_EQ(readBytes(aside[0]), before) << "the broken file must be kept as it was";
        }
        ASSERT_EQ(quiet.entries().size(), 1u);
        EXPECT_EQ(quiet.entries()[0].level, LogLevel::Error);
        EXPECT_NE(quiet.entries()[0].text.find(f.string() + " "), std::string::npos) << quiet.entries()[0].text;
        EXPECT_NE(quiet.entries()[0].text.find(aside[0].string()), std::string::npos) << quiet.entries()[0].text;
        EXPECT_TRUE(store.isSaved());
        store.setString("Level_1", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
        EXPECT_TRUE(store.hasKey("Level_1"));
    }
}

TEST_F(SettingsStoreRecoveryTest, FreshStoreAfterRecoveryKeepsItsValuesAndReportsNothingMore) {
    writeBytes(file(), "garbage that is not SQLite");
    {
        SettingsStore store = SettingsStore::open(data(), log);
        const std::vector<fs::path> aside = brokenFilesIn(data());
        ASSERT_EQ(aside.size(), 1u);
        expectMovedAsideOnce(aside[0]);
        expectWorkingAndSaved(store);
    }
    // The first store was closed by the end of its scope, so 25 has to come from the file. The log
    // still holds the entry from the first opening: a total of one means this opening added none.
    SettingsStore reopened = SettingsStore::open(data(), log);
    EXPECT_EQ(reopened.getInt("HINTS"), 25);
    EXPECT_EQ(log.entries().size(), 1u) << "the good fresh store must open without a word";
    EXPECT_EQ(brokenFilesIn(data()).size(), 1u);
}

// Zero bytes is how SQLite itself sees a database nobody has written to yet, so this is no damage,
// unlike the single byte "x" in the cases above.
TEST_F(SettingsStoreRecoveryTest, AnEmptyFileIsTakenAsANewStore) {
    writeBytes(file(), "");
    SettingsStore store = SettingsStore::open(data(), log);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(brokenFilesIn(data()).empty());
    expectWorkingAndSaved(store);
}

TEST_F(SettingsStoreRecoveryTest, DamageInsideAGoodFileIsCaughtAtOpening) {
    {
        // The scope closes this store before the file's bytes are read and changed. The values
        // alone come to 400 * 200 = 80,000 bytes, far beyond the 8192 asked for below.
        SettingsStore store = SettingsStore::open(data(), log);
        // Enough rows to spread the table over many pages.
        for (int i = 0; i < 400; ++i) store.setString("Level_" + std::to_string(i), std::string(200, 'r'));
    }
    std::string bytes = readBytes(file());
    ASSERT_GT(bytes.size(), 8192u);
    // Leave the header page alone and scribble over the pages after it.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    writeBytes(file(), bytes);

    SettingsStore store = SettingsStore::open(data(), log);
    const std::vector<fs::path> aside = brokenFilesIn(data());
    ASSERT_EQ(aside.size(), 1u);
    expectMovedAsideOnce(aside[0]);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    expectWorkingAndSaved(store);
}

TEST_F(SettingsStoreRecoveryTest, AStaleJournalGoesAsideWithItsFile) {
    writeBytes(file(), "garbage");
    // SQLite ties a journal to its database by name alone. Left here, this one would count as the
    // fresh store's journal.
    const fs::path journal = file().string() + "-journal";
    writeBytes(journal, "journal of the broken file");

    SettingsStore store = SettingsStore::open(data(), log);
    const std::vector<fs::path> aside = brokenFilesIn(data());
    ASSERT_EQ(aside.size(), 2u);  // the file and its journal
    // Relies on the sorted order: aside[0] is the database, and its journal must carry the same
    // new name plus the suffix, so that the two still belong together.
    EXPECT_EQ(readBytes(aside[0].string() + "-journal"), "journal of the broken file");
    // A file of this name may exist again, since the fresh store can make its own journal; only
    // the old content must be gone.
    EXPECT_FALSE(fs::exists(journal) && readBytes(journal) == "journal of the broken file");
    expectWorkingAndSaved(store);
}

TEST_F(SettingsStoreRecoveryTest, BrokenAgainInTheSameSecondGetsItsOwnName) {
    for (int round = 0; round < 3; ++round) {
        // Overwrites the healthy store that the round before left behind, closed at the end of
        // that round. The time in the new name goes no finer than seconds, so quick rounds need
        // the extra number to avoid replacing one another's files.
        writeBytes(file(), "garbage " + std::to_string(round));
        SettingsStore store = SettingsStore::open(data(), log);
        EXPECT_TRUE(store.isSaved());
    }
    const std::vector<fs::path> aside = brokenFilesIn(data());
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const fs::path& p : aside) {
        EXPECT_TRUE(std::regex_match(p.filename().string(), kBrokenName)) << p;
        contents.push_back(readBytes(p));
    }
    // Sorted so that the result does not depend on which name each round received.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
    EXPECT_EQ(log.entries().size(), 3u);
}

TEST_F(SettingsStoreRecoveryTest, AFileInUseIsLeftAloneAndTheGameGoesOnInMemory) {
    // The temporary store is destroyed at the end of this statement, so it no longer has the file
    // open when the other connection takes its lock.
    SettingsStore{SettingsStore::open(data(), log)}.setInt("HINTS", 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The lock is held for the whole of this call and released only after it, so the short budget
    // merely keeps the test quick.
    SettingsStore store = SettingsStore::open(data(), log, {BusyBudget{std::chrono::milliseconds(100)}});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(store.isSaved());
    EXPECT_TRUE(brokenFilesIn(data()).empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("another program holds it"), std::string::npos) << log.entries()[0].text;
    // A second store finds the old value, so the file came through untouched, while the first one
    // stays unsaved until its next write.
    EXPECT_EQ(SettingsStore::open(data(), log).getInt("HINTS"), 3);
    store.setInt("Sound", 1);  // free again: the change reaches the file
    EXPECT_TRUE(store.isSaved());
    EXPECT_EQ(SettingsStore::open(data(), log).getInt("Sound"), 1);
}

TEST_F(SettingsStoreRecoveryTest, AFolderThatCannotBeMadeGivesAMemoryStore) {
    writeBytes(data() / "occupied", "a file where a folder should be");
    // The first target is itself a file; the second has a file as its parent. Neither can become a
    // folder.
    for (const fs::path& target : {data() / "occupied", data() / "occupied" / "quillo"}) {
        SCOPED_TRACE(target.string());
        log.clear();
        SettingsStore store = SettingsStore::open(target, log);
        EXPECT_FALSE(store.isSaved());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].text.find(target.string()), std::string::npos);
        EXPECT_NE(log.entries()[0].text.find("nothing will be saved"), std::string::npos);
        store.setInt("Sound", 0);
        // The default of 1 differs from the stored 0, so a 0 can only come from the value held in
        // memory.
        EXPECT_EQ(store.getInt("Sound", 1), 0);
        EXPECT_EQ(log.entries().size(), 1u);
    }
    EXPECT_EQ(readBytes(data() / "occupied"), "a file where a folder should be");
}

TEST_F(SettingsStoreRecoveryTest, LosingTheFileWhilePlayingIsReportedOnceAndNothingInSessionIsLost) {
    SettingsStore store = SettingsStore::open(data(), log);
    store.setInt("HINTS", 25);
    store.setString("Level_1", "P1:0");
    // On POSIX systems a removed file can still be written through an open handle, so writes could
    // seem to succeed with nothing left under the name. The store has to notice that itself.
    fs::remove(file());

    store.setInt("HINTS", 24);
    store.setInt("Music", 0);
    store.deleteKey("Level_1");

    EXPECT_FALSE(store.isSaved());
    EXPECT_EQ(store.entries(), (std::vector<SettingEntry>{{"HINTS", 24}, {"Music", 0}}));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.entries()[0].text.find(file().string()), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find("lost when it quits"), std::string::npos);
    EXPECT_FALSE(fs::exists(file())) << "a removed store is not brought back behind the player's back";
}

TEST_F(SettingsStoreRecoveryTest, AFailingWriteIsReportedOnceAndTheValueIsKeptForTheSession) {
    SettingsStore store = SettingsStore::open(data(), log);
    store.setInt("HINTS", 25);
    // Another program makes every later change fail, as a full disk would.
    runSql(file(), "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(FAIL, 'disk is full'); END;"
                   "CREATE TRIGGER refuse_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(FAIL, 'disk is full'); END;");

    // Traced through the log: 24 is refused and gives entry 0, Level_2 is refused silently, the
    // erase succeeds and gives entry 1, and Sound is refused and gives entry 2. The triggers do
    // not cover DELETE, which is why the erase passes.
    store.setInt("HINTS", 24);
    store.setString("Level_2", "P1:0");
    store.deleteAll();
    store.setInt("Sound", 1);

    EXPECT_FALSE(store.isSaved());
    // The erase also cleared 24 and Level_2 from memory, which leaves only the write made after
    // it.
    EXPECT_EQ(store.entries(), (std::vector<SettingEntry>{{"Sound", 1}}));
    // Each write tried the file again: the erase got through (nothing to insert), so the
    // failures are two runs, each reported once, with the recovery between them.
    ASSERT_EQ(log.entries().size(), 3u);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(log.entries()[i].level, LogLevel::Error);
        EXPECT_NE(log.entries()[i].text.find("disk is full"), std::string::npos) << log.entries()[i].text;
        EXPECT_NE(log.entries()[i].text.find(file().string()), std::string::npos);
    }
    EXPECT_NE(log.entries()[1].text.find("saved to " + file().string() + " again"), std::string::npos);
    Log other;
    other.setEcho(false);
    EXPECT_TRUE(SettingsStore::open(data(), other).entries().empty()) << "the erase reached the file, Sound did not";
}

// The browser build copies the file to lasting storage from this hook: it must run after
// every write that reached the file and never for one that did not.
TEST_F(SettingsStoreRecoveryTest, TheCommitHookRunsOncePerWriteThatReachedTheFile) {
    SettingsStore store = SettingsStore::open(data(), log);
    std::vector<std::string> seen;
    // Records the last key in sorted order, not the key just written. After HINTS is deleted,
    // Level_1 is still last, hence its second appearance; an empty store would record an empty
    // string.
    store.setAfterCommit([&] { seen.push_back(store.entries().empty() ? "" : store.entries().back().key); });

    store.setInt("HINTS", 25);
    store.setString("Level_1", "P1:0");
    store.deleteKey("HINTS");
    EXPECT_EQ(seen, (std::vector<std::string>{"HINTS", "Level_1", "Level_1"}))
        << "each write is on the file when the hook runs";
    store.deleteAll();
    EXPECT_EQ(seen.size(), 4u);

    runSql(file(), "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(FAIL, 'disk is full'); END;");
    store.setInt("Sound", 1);  // fails on the file, then lands in memory
    store.setInt("Music", 0);
    EXPECT_FALSE(store.isSaved());
    EXPECT_EQ(seen.size(), 4u) << "writes kept in memory only have nothing to copy";

    SettingsStore memory = SettingsStore::inMemory(log);
    int memoryCalls = 0;
    memory.setAfterCommit([&] { ++memoryCalls; });
    memory.setInt("HINTS", 3);
    EXPECT_EQ(memoryCalls, 0);
}

}  // namespace
}  // namespace quillo
