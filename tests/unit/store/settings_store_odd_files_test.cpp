// Odd files beside or in place of a healthy settings store: another database's journal or
// write-ahead log, folders in the way, a read-only file, a read-only file with an
// unfinished write. The player's data is never moved aside and is read when it can be.
#include "core/log.h"
#include "platform/store/settings_store.h"
#include "store_processes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace quillo {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runToEnd;

const std::string kTools = std::string(QUILLO_TEST_FIXTURES) + "/../store_tools";
constexpr const char* kRecord = "P1:0;P2:110;P3:25;P4:3;P5:2;P6:3;P7:3;P8:1;P9:4;P10:0";

class SettingsStoreOddFilesTest : public ::testing::Test {
protected:
    SettingsStoreOddFilesTest() {
        log.setEcho(false);
        // Open to other users: the read-only cases run the game as one who may not write.
        fs::permissions(folder.path(), fs::perms::all);
        fs::create_directories(data());
        fs::permissions(data(), fs::perms::all);
    }

    fs::path data() const { return folder.path() / "data"; }
    fs::path file() const { return data() / "settings.sqlite3"; }
    fs::path companion(const char* suffix) const { return fs::path(file().string() + suffix); }

    void seed() {
        SettingsStore store = SettingsStore::open(data(), log);
        store.setString("Quillo_1", kRecord);
        store.setInt("HINTS", 3);
        log.clear();
    }
    // Files whose names say they were moved aside as broken: none, for a healthy store.
    std::vector<fs::path> brokenAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data())) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }
    std::vector<fs::path> strays() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data())) {
            if (entry.path().filename().string().find(".stray-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }
    void expectPlayersDataRead(SettingsStore& store) {
        EXPECT_TRUE(brokenAside().empty());
        EXPECT_EQ(store.read("Quillo_1").value, SettingValue(std::string(kRecord)));
        EXPECT_EQ(store.read("HINTS").value, SettingValue(3));
    }

    testing::TempFolder folder;
    Log log;
};

// Another database's unfinished write, or its log, copied beside ours: SQLite would play its
// pages into our file.
TEST_F(SettingsStoreOddFilesTest, AnotherDatabasesJournalOrLogIsSetAsideAndTheStoreKept) {
    for (const char* kind : {"journal", "wal"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(data());
        fs::create_directories(data());
        seed();
        const fs::path other = folder.path() / "other.db";
        fs::remove(other);
        runToEnd({"python3", kTools + "/interrupted_write.py", other.string(), kind});
        const std::string suffix = std::string("-") + kind;
        fs::copy_file(other.string() + suffix, file().string() + suffix);
        const std::string foreign = readBytes(other.string() + suffix);
        const std::string before = readBytes(file());

        SettingsStore store = SettingsStore::open(data(), log);
        expectPlayersDataRead(store);
        store.setInt("Sound", 1);
        EXPECT_TRUE(store.isSaved());
        ASSERT_FALSE(strays().empty());
        bool kept = false;
        for (const fs::path& stray : strays()) kept |= readBytes(stray) == foreign;
        EXPECT_TRUE(kept) << "the other database's file is kept as it was";
        EXPECT_TRUE(testing::logMentions(log, "does not belong to the settings store"))
            << (log.entries().empty() ? "" : log.entries()[0].text);
        (void)before;
        log.clear();
        fs::remove(other.string() + "-shm");
        fs::remove(other.string() + "-wal");
        fs::remove(other.string() + "-journal");
    }
}

TEST_F(SettingsStoreOddFilesTest, OurOwnLogLeftByAKillIsPlayedIn) {
    seed();
    // A store killed after committing: the last change is only in its log.
    const testing::Finished killed = runToEnd(
        {"python3", "-c",
         "import os, sqlite3, sys\n"
         "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
         "db.execute(\"INSERT INTO settings VALUES ('Music', 0)\")\n"
         "os.kill(os.getpid(), 9)\n",
         file().string()});
    ASSERT_TRUE(fs::exists(companion("-wal")));
    SettingsStore store = SettingsStore::open(data(), log);
    expectPlayersDataRead(store);
    EXPECT_EQ(store.read("Music").value, SettingValue(0));
    EXPECT_TRUE(strays().empty());
    EXPECT_TRUE(log.entries().empty()) << log.entries()[0].text;
}

TEST_F(SettingsStoreOddFilesTest, FoldersInTheWayOfTheJournalOrLogAreMovedAndTheStoreUsed) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        fs::remove_all(data());
        fs::create_directories(data());
        seed();
        fs::create_directory(companion(suffix));
        testing::writeBytes(companion(suffix) / "note.txt", "the player's note");

        SettingsStore store = SettingsStore::open(data(), log);
        expectPlayersDataRead(store);
        store.setInt("Sound", 0);
        EXPECT_TRUE(store.isSaved());
        ASSERT_EQ(strays().size(), 1u);
        EXPECT_EQ(readBytes(strays()[0] / "note.txt"), "the player's note");
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_NE(log.entries()[0].text.find("is a folder in the way"), std::string::npos) << log.entries()[0].text;
        log.clear();
    }
}

TEST_F(SettingsStoreOddFilesTest, AFolderInPlaceOfTheStoreIsLeftAlone) {
    fs::create_directory(file());
    testing::writeBytes(file() / "keep.txt", "mine");
    SettingsStore store = SettingsStore::open(data(), log);
    EXPECT_FALSE(store.isSaved());
    EXPECT_TRUE(store.read("HINTS").unreadable());
    store.setInt("HINTS", 2);
    EXPECT_EQ(store.getInt("HINTS"), 2) << "the session keeps its own changes";
    EXPECT_EQ(readBytes(file() / "keep.txt"), "mine");
    EXPECT_TRUE(brokenAside().empty());
    ASSERT_EQ(log.entries().size(), 2u);  // cannot be used; cannot be saved
    EXPECT_NE(log.entries()[0].text.find("a folder is in its place"), std::string::npos) << log.entries()[0].text;
}

// The read-only cases run the game's binary as a user who may not write the file (root may
// write any file, so a root test run drops to "nobody" for them).
class ReadOnlyStoreTest : public SettingsStoreOddFilesTest {
protected:
    testing::Finished asReader(std::vector<std::string> words) {
        words.insert(words.begin(), QUILLO_BINARY);
        if (geteuid() == 0) {
            words.insert(words.begin(), {"python3", "-c",
                                         "import os, sys\nos.setgid(65534)\nos.setuid(65534)\nos.execv(sys.argv[1], sys.argv[1:])\n"});
        }
        return runToEnd(words);
    }
    void makeReadOnly() {
        for (const fs::path& path : {file(), companion("-journal"), companion("-wal"), companion("-shm")}) {
            if (fs::exists(path)) chmod(path.c_str(), 0444);
        }
    }
};

TEST_F(ReadOnlyStoreTest, AReadOnlyStoreIsReadAndNeverMovedAside) {
    seed();
    makeReadOnly();
    const std::string before = readBytes(file());
    const testing::Finished listed = asReader({"settings", "list", "--data-dir", data().string()});
    EXPECT_EQ(listed.code, 0) << listed.out;
    EXPECT_NE(listed.out.find(std::string("Quillo_1\t") + kRecord + "\n"), std::string::npos) << listed.out;
    const testing::Finished changed = asReader({"settings", "set-int", "HINTS", "9", "--data-dir", data().string()});
    EXPECT_EQ(changed.code, 1) << changed.out;
    EXPECT_NE(changed.out.find("read-only"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("not saved"), std::string::npos) << changed.out;
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(brokenAside().empty());
}

TEST_F(ReadOnlyStoreTest, AReadOnlyStoreWithAnUnfinishedWriteIsLeftAsItIs) {
    seed();
    {
        // Back to a rollback journal, as older stores kept, and a write killed half-way.
        SettingsStore store = SettingsStore::open(data(), log);
    }
    runToEnd({"python3", "-c",
              "import sqlite3, sys\n"
              "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
              "db.execute('PRAGMA journal_mode = DELETE')\n",
              file().string()});
    runToEnd({"python3", kTools + "/interrupted_write.py", file().string(), "journal"});
    ASSERT_TRUE(fs::exists(companion("-journal")));
    makeReadOnly();
    const std::string before = readBytes(file());
    const std::string journal = readBytes(companion("-journal"));

    for (const char* action : {"list", "get"}) {
        SCOPED_TRACE(action);
        std::vector<std::string> words{"settings", action};
        if (std::string(action) == "get") words.push_back("HINTS");
        words.insert(words.end(), {"--data-dir", data().string()});
        const testing::Finished run = asReader(words);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find("unfinished write"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("could not be read"), std::string::npos) << run.out;
    }
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(readBytes(companion("-journal")), journal);
    EXPECT_TRUE(brokenAside().empty());
    EXPECT_TRUE(strays().empty());

    // Once it may be written again, SQLite undoes the unfinished write and all is there.
    chmod(file().c_str(), 0644);
    chmod(companion("-journal").c_str(), 0644);
    SettingsStore store = SettingsStore::open(data(), log);
    expectPlayersDataRead(store);
}

}  // namespace
}  // namespace quillo
