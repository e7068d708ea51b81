/*
 * Runs the settings command inside the test process, with string streams for its output and a
 * lookup function for its environment, and checks exit code, output and stored values. The codes
 * tell three outcomes apart: 0 for done, 1 for an absent key or a store that cannot be used, 2 for
 * bad arguments. Most tests go through runHere(), which names a data folder under the temp folder;
 * where the option itself is under test they call run() directly.
 */
#include "core/log.h"
#include "platform/store/settings_command.h"
#include "platform/store/settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillo {
namespace {

using testing::TempFolder;
using Args = std::vector<std::string>;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class SettingsCommandTest : public ::testing::Test {
protected:
    SettingsCommandTest() { log.setEcho(false); }

    // Runs with a data folder under the temp folder, put where the case says.
    Outcome run(Args args) const {
        std::ostringstream out, err;
        // The lookup finds no variable at all, so settings in the developer's own environment
        // cannot lead a test to a real store.
        const int code = runSettingsCommand(args, out, err, [](const std::string&) { return std::nullopt; });
        return {code, out.str(), err.str()};
    }
    Outcome runHere(Args args) const {
        // Goes in front of the case's words, which matters for a case with "--": the option still
        // stands before it. args is a copy, so the case's own list stays as it was.
        args.insert(args.begin(), {"--data-dir", dir()});
        return run(args);
    }
    std::string dir() const { return (folder.path() / "data").string(); }

    // The store closes at the end of this function, before a command opens the same file.
    // BadArgumentsExitTwoWithUsageAndChangeNothing relies on there being three entries and on
    // HINTS being 25.
    void seed() const {
        SettingsStore store = SettingsStore::open(dir(), log);
        store.setInt("HINTS", 25);
        store.setString("Level_1", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
        store.setInt("Music", 0);
    }

    TempFolder folder;
    // Mutable because seed() is const but hands the log to SettingsStore::open().
    mutable Log log;
};

TEST_F(SettingsCommandTest, ReadsAndWritesTheStore) {
    seed();
    struct Case {
        const char* name;
        Args args;
        int code;
        std::string out;
    };
    // The steps share one store and build on each other, so their order matters: Sound is absent
    // until set-int adds it, and erase has to come near the end. A list line is key, tab, value.
    const Case steps[] = {
        {"list sorted", {"list"}, 0, "HINTS\t25\nLevel_1\tP1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0\nMusic\t0\n"},
        {"get int", {"get", "HINTS"}, 0, "25\n"},
        {"get string", {"get", "Level_1"}, 0, "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0\n"},
        {"get absent", {"get", "Sound"}, 1, ""},
        {"set-int", {"set-int", "Sound", "1"}, 0, ""},
        {"set-int negative", {"set-int", "HINTS", "-2147483648"}, 0, ""},
        {"set-string over an int", {"set-string", "Music", "loud"}, 0, ""},
        {"set-string with spaces", {"set-string", "Level_2", "P1:1; two words"}, 0, ""},
        {"after changes", {"list"}, 0,
         "HINTS\t-2147483648\nLevel_1\tP1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0\n"
         "Level_2\tP1:1; two words\nMusic\tloud\nSound\t1\n"},
        {"text after -- may look like an option", {"set-string", "--", "Note", "--data-dir"}, 0, ""},
        {"get it back", {"get", "Note"}, 0, "--data-dir\n"},
        {"erase", {"erase"}, 0, ""},
        {"empty after erase", {"list"}, 0, ""},
        {"gone after erase", {"get", "HINTS"}, 1, ""},
    };
    for (const Case& step : steps) {
        SCOPED_TRACE(step.name);
        const Outcome outcome = runHere(step.args);
        EXPECT_EQ(outcome.code, step.code);
        EXPECT_EQ(outcome.out, step.out);
        // Holds for absent keys as well: exit code 1 is the only sign of them.
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(SettingsCommandTest, StoredKindsAreTheOnesTheGameReads) {
    ASSERT_EQ(runHere({"set-int", "HINTS", "7"}).code, 0);
    ASSERT_EQ(runHere({"set-string", "Level_3", "12"}).code, 0);
    // "12" was written with set-string and must come back as text: the action decides the kind,
    // not what the value looks like.
    SettingsStore store = SettingsStore::open(dir(), log);
    EXPECT_EQ(store.find("HINTS"), SettingValue(7));
    EXPECT_EQ(store.find("Level_3"), SettingValue(std::string("12")));
}

TEST_F(SettingsCommandTest, DataDirMayComeAnywhere) {
    const std::vector<Args> placements = {
        {"--data-dir", dir(), "set-int", "HINTS", "5"},
        {"set-int", "--data-dir", dir(), "HINTS", "5"},
        {"set-int", "HINTS", "--data-dir", dir(), "5"},
        {"set-int", "HINTS", "5", "--data-dir", dir()},
    };
    for (const Args& args : placements) {
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
        // Without this, the 5 left by the placement before would hide a write that did nothing.
        std::filesystem::remove_all(dir());
        ASSERT_EQ(run(args).code, 0);
        EXPECT_EQ(runHere({"get", "HINTS"}).out, "5\n");
    }
}

TEST_F(SettingsCommandTest, BadArgumentsExitTwoWithUsageAndChangeNothing) {
    seed();
    struct Case {
        const char* name;
        Args args;
    };
    // The two numbers out of range are one past each end of a 32-bit int. "data dir twice" gives
    // the option once, and runHere() adds the other.
    const Case cases[] = {
        {"no action", {}},
        {"unknown action", {"remove", "HINTS"}},
        {"get without key", {"get"}},
        {"get with two keys", {"get", "a", "b"}},
        {"set-int without value", {"set-int", "HINTS"}},
        {"set-int without anything", {"set-int"}},
        {"set-string without text", {"set-string", "Level_1"}},
        {"list with extra", {"list", "all"}},
        {"erase with extra", {"erase", "now"}},
        {"number too large", {"set-int", "HINTS", "2147483648"}},
        {"number too small", {"set-int", "HINTS", "-2147483649"}},
        {"number with fraction", {"set-int", "HINTS", "2.5"}},
        {"number with text", {"set-int", "HINTS", "12abc"}},
        {"number with space", {"set-int", "HINTS", " 12"}},
        {"empty number", {"set-int", "HINTS", ""}},
        {"not a number", {"set-int", "HINTS", "many"}},
        {"unknown option", {"list", "--verbose"}},
        {"data dir twice", {"list", "--data-dir", "/tmp/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = runHere(c.args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("usage: quillo settings"), std::string::npos) << outcome.err;
    }
    // Uses run(), since runHere() would add a second --data-dir and bring in the error for giving
    // it twice. One case has no word after the option, the other an empty one.
    for (const Args& args : {Args{"list", "--data-dir"}, Args{"--data-dir", "", "list"}}) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_NE(outcome.err.find("--data-dir needs a folder"), std::string::npos) << outcome.err;
    }
    // Opened afresh to see what is on disk: the refused commands neither added, removed nor
    // changed an entry.
    SettingsStore store = SettingsStore::open(dir(), log);
    EXPECT_EQ(store.entries().size(), 3u);
    EXPECT_EQ(store.getInt("HINTS"), 25);
}

TEST_F(SettingsCommandTest, ABrokenStoreIsReportedOnErrAndTheCommandGoesOn) {
    std::filesystem::create_directories(dir());
    // Not an SQLite file, so the store moves it aside and starts an empty one. The command still
    // succeeds, and the message on err is how the user learns of it.
    testing::writeBytes(std::filesystem::path(dir()) / "settings.sqlite3", "garbage");
    const Outcome outcome = runHere({"set-int", "HINTS", "3"});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.err.find("moved aside to"), std::string::npos) << outcome.err;
    EXPECT_EQ(runHere({"list"}).out, "HINTS\t3\n");
}

TEST_F(SettingsCommandTest, AChangeThatCannotBeSavedIsNotCalledDone) {
    // A plain file stands where a parent folder is needed, so creating the data folder fails even
    // for root, whom read-only permissions would not stop.
    const std::filesystem::path blocker = folder.path() / "file";
    testing::writeBytes(blocker, "not a folder");
    const Outcome outcome = run({"set-int", "HINTS", "3", "--data-dir", (blocker / "quillo").string()});
    // 1 and not 2, because the arguments themselves are right.
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("cannot be created"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("not saved"), std::string::npos) << outcome.err;
}

TEST_F(SettingsCommandTest, WithoutAnyDataFolderItSaysHowToGiveOne) {
    // Neither an option nor a variable names a folder, so there is nothing to open.
    const Outcome outcome = run({"list"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("--data-dir"), std::string::npos) << outcome.err;
}

TEST_F(SettingsCommandTest, FindsTheFolderThroughTheEnvironment) {
    std::ostringstream out, err;
    const auto env = [&](const std::string& name) -> std::optional<std::string> {
        if (name == "QUILLO_DATA_DIR") return dir();
        return std::nullopt;
    };
    ASSERT_EQ(runSettingsCommand({"set-int", "HINTS", "9"}, out, err, env), 0) << err.str();
    // Reads through the option what was written through the variable, which shows that both led to
    // the same folder.
    EXPECT_EQ(runHere({"get", "HINTS"}).out, "9\n");
}

}  // namespace
}  // namespace quillo
