// Another program holding the settings file, and two programs starting on it at once: the
// store waits, tells a failed read from a missing key, keeps what it could not save yet,
// and never writes over what it could not read.
#include "core/log.h"
#include "platform/store/settings_command.h"
#include "platform/store/settings_store.h"
#include "store_processes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace quillo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::StoreHolder;

// Budgets short enough that a test need not wait long to see a wait run out.
const SettingsStore::Options kShortWait{BusyBudget{std::chrono::milliseconds(150)}};

constexpr const char* kRecord = "P1:0;P2:58,110;P3:41,25;P4:2,3;P5:2;P6:0;P7:3;P8:2;P9:7;P10:0";

class SettingsStoreLockTest : public ::testing::Test {
protected:
    SettingsStoreLockTest() { log.setEcho(false); }

    fs::path data() const { return folder.path() / "data"; }
    fs::path file() const { return data() / "settings.sqlite3"; }
    void seed() {
        SettingsStore store = SettingsStore::open(data(), log);
        store.setInt("FirstWelcome", 1);
        store.setInt("HINTS", 3);
        store.setString("Quillo_1", kRecord);
        ASSERT_TRUE(store.isSaved());
        log.clear();
    }
    std::optional<SettingValue> onDisk(const std::string& key) {
        Log quiet;
        quiet.setEcho(false);
        return SettingsStore::open(data(), quiet).find(key);
    }

    testing::TempFolder folder;
    Log log;
};

TEST_F(SettingsStoreLockTest, AWriteThatRunsOutOfTimeIsKeptAndSavedWithTheNextOne) {
    seed();
    SettingsStore store = SettingsStore::open(data(), log, kShortWait);
    {
        StoreHolder holder(file(), "write", 1.0);
        ASSERT_TRUE(holder.held());
        store.setInt("HINTS", 2);
        EXPECT_FALSE(store.isSaved());
        EXPECT_EQ(store.getInt("HINTS"), 2) << "the session sees its own change";
        store.setInt("Sound", 0);
        ASSERT_TRUE(holder.release());
    }
    ASSERT_EQ(log.entries().size(), 1u) << "reported once, not on every write";
    EXPECT_NE(log.entries()[0].text.find("another program holds it"), std::string::npos) << log.entries()[0].text;
    EXPECT_FALSE(store.isSaved()) << "the two changes still wait";
    EXPECT_EQ(store.filePath(), file()) << "a held file is no reason to give up on it";
    EXPECT_EQ(onDisk("HINTS"), SettingValue(3)) << "nothing reached the file while it was held";

    store.setInt("Music", 1);  // the next write carries the waiting ones
    EXPECT_TRUE(store.isSaved());
    EXPECT_EQ(onDisk("HINTS"), SettingValue(2));
    EXPECT_EQ(onDisk("Sound"), SettingValue(0));
    EXPECT_EQ(onDisk("Music"), SettingValue(1));
    EXPECT_TRUE(testing::logMentions(log, "saved to " + file().string() + " again"));
}

TEST_F(SettingsStoreLockTest, ChangesStillWaitingAreSavedWhenTheStoreCloses) {
    seed();
    {
        SettingsStore store = SettingsStore::open(data(), log, kShortWait);
        StoreHolder holder(file(), "write", 0.5);
        ASSERT_TRUE(holder.held());
        store.setString("Quillo_2", "P1:0");
        EXPECT_FALSE(store.isSaved());
        holder.release();
    }
    EXPECT_EQ(onDisk("Quillo_2"), SettingValue(std::string("P1:0")));
}

TEST_F(SettingsStoreLockTest, HeldAtOpeningItIsLeftAloneAndUsedOnceFree) {
    seed();
    StoreHolder holder(file(), "all", 1.0);
    ASSERT_TRUE(holder.held());
    SettingsStore::Options quickRetry = kShortWait;
    quickRetry.readRetryInterval = 300ms;
    SettingsStore store = SettingsStore::open(data(), log, quickRetry);
    EXPECT_FALSE(store.isSaved());
    // A write-ahead log lets readers past a writer, so a read is kept out only by a program
    // that had the file to itself when the game opened it.
    const SettingRead record = store.read("Quillo_1");
    EXPECT_TRUE(record.unreadable()) << "not an empty store with every level locked";
    EXPECT_FALSE(record.error.empty());
    EXPECT_FALSE(store.readAll().has_value());
    EXPECT_TRUE(store.read("NeverStored").unreadable()) << "a held store cannot prove a key missing either";
    store.setInt("HINTS", 1);
    EXPECT_EQ(store.getInt("HINTS"), 1);
    ASSERT_TRUE(holder.release());

    for (const auto& entry : fs::directory_iterator(data())) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    }
    std::this_thread::sleep_for(350ms);  // reads try the file again once the retry interval is over
    EXPECT_EQ(store.read("Quillo_1").value, SettingValue(std::string(kRecord)));
    EXPECT_TRUE(store.read("NeverStored").absent());
    store.setInt("Sound", 1);
    EXPECT_TRUE(store.isSaved());
    EXPECT_EQ(onDisk("HINTS"), SettingValue(1));
}

TEST_F(SettingsStoreLockTest, ListAndGetOnAHeldStoreFailWithAMessage) {
    seed();
    StoreHolder holder(file(), "all", 2.0);
    ASSERT_TRUE(holder.held());
    for (const char* action : {"list", "get"}) {
        SCOPED_TRACE(action);
        std::vector<std::string> args{action};
        if (std::string(action) == "get") args.push_back("HINTS");
        args.insert(args.end(), {"--data-dir", data().string()});
        std::ostringstream out, err;
        const int code = runSettingsCommand(args, out, err, [](const std::string&) { return std::nullopt; }, kShortWait);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("could not be read"), std::string::npos) << err.str();
    }
}

// The game itself, as a player runs it: level 1 of the real content won with a swipe while
// another program holds the store for 2.5 s, longer than SQLite's usual wait.
TEST_F(SettingsStoreLockTest, ALevelWonWhileTheStoreIsHeldKeepsItsRecordAndSavesTheWin) {
    for (const char* mode : {"write", "all"}) {
        SCOPED_TRACE(mode);
        fs::remove_all(data());
        seed();
        const fs::path dump = folder.path() / "dump.json";
        StoreHolder holder(file(), mode, 2.5);
        ASSERT_TRUE(holder.held());
        const testing::Finished run = testing::runToEnd(
            {QUILLO_BINARY, "sim", "--scene", "Level1", "--seconds", "12", "--script",
             std::string(QUILLO_TEST_FIXTURES) + "/levels_a/level1-swipe-down.json", "--data-dir", data().string(),
             "--dump", dump.string()});
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_EQ(run.out.find("Error loading data:"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("could not be"), std::string::npos) << run.out;

        const std::optional<SettingValue> record = onDisk("Quillo_1");
        ASSERT_TRUE(record && std::holds_alternative<std::string>(*record));
        const std::string& text = std::get<std::string>(*record);
        EXPECT_EQ(text.rfind("P1:0;P2:58,110,", 0), 0u) << text;  // the two stored finishes, then this one
        EXPECT_NE(text.find(";P8:3;P9:8;"), std::string::npos) << text;
        const std::optional<SettingValue> next = onDisk("Quillo_2");
        ASSERT_TRUE(next && std::holds_alternative<std::string>(*next));
        EXPECT_EQ(std::get<std::string>(*next).rfind("P1:0;", 0), 0u);
    }
}

// Two first starts at once on a folder with no store yet: both succeed and both values stay.
TEST_F(SettingsStoreLockTest, TwoProcessesCreatingTheStoreAtOnceBothKeepTheirValues) {
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const fs::path here = folder.path() / ("race-" + std::to_string(round));
        testing::Finished results[2];
        std::thread first([&] {
            results[0] = testing::runToEnd({QUILLO_BINARY, "settings", "set-int", "First", "1", "--data-dir", here.string()});
        });
        std::thread second([&] {
            results[1] = testing::runToEnd({QUILLO_BINARY, "settings", "set-string", "Second", "two", "--data-dir",
                                            here.string()});
        });
        first.join();
        second.join();
        EXPECT_EQ(results[0].code, 0) << results[0].out;
        EXPECT_EQ(results[1].code, 0) << results[1].out;
        const testing::Finished listed = testing::runToEnd({QUILLO_BINARY, "settings", "list", "--data-dir", here.string()});
        EXPECT_EQ(listed.out, "First\t1\nSecond\ttwo\n");
        for (const auto& entry : fs::directory_iterator(here)) {
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
}  // namespace quillo
