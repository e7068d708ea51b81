// SIGKILL at random moments while `quillo settings` writes and while a level is being
// finished: every key afterwards holds its old value or its new one, never a torn one, and
// nothing written before is lost.
#include "core/log.h"
#include "platform/store/settings_store.h"
#include "store_processes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace quillo {
namespace {

namespace fs = std::filesystem;

// stored() looks at the file as a new process would find it, and killDuring() makes the
// interruptions. Tests add up the runs that really were cut short in kills, so that a pass cannot
// come from runs that all finished first.
class SettingsStoreKillTest : public ::testing::Test {
protected:
    SettingsStoreKillTest() { log.setEcho(false); }

    fs::path data() const { return folder.path() / "data"; }
    // Opens the store anew on each call, so the answer comes from disk after any recovery. An
    // absent key gives nullopt; a failed read fails the test instead of passing for an absent key.
    std::optional<SettingValue> stored(const std::string& key) {
        Log quiet;
        quiet.setEcho(false);
        const SettingRead read = SettingsStore::open(data(), quiet).read(key);
        EXPECT_FALSE(read.unreadable()) << read.error;
        return read.value;
    }
    // Starts the command, kills it after a random pause (some runs finish first).
    void killDuring(const std::vector<std::string>& words, std::chrono::microseconds longest) {
        const pid_t pid = testing::startQuietly(words);
        // Must come before kill(): a pid of -1 there would signal every process the user may
        // signal.
        ASSERT_GT(pid, 0);
        // The remainder brings the draw into 0 to longest - 1 microseconds, so longest must be
        // above zero.
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random) % longest.count()));
        kill(pid, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before the store is read. Until then its pid
        // cannot be reused, so the kill above is harmless if the run had already ended; such a run
        // has an exit status and is not counted.
        waitpid(pid, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
    }

    testing::TempFolder folder;
    Log log;
    // A fixed seed repeats the same pauses, though where a kill lands still depends on the
    // machine.
    std::mt19937 random{20261225};
    std::uniform_int_distribution<long> pause{0, 1 << 30};
    int kills = 0;
};

TEST_F(SettingsStoreKillTest, SettingsWritesKilledAtRandomLeaveEveryKeyOldOrNew) {
    constexpr int kKeys = 6;
    // Starts with no values, so for a key's first write "absent" is the old state.
    std::vector<std::optional<SettingValue>> known(kKeys);
    {
        SettingsStore store = SettingsStore::open(data(), log);
        store.setString("Untouched", "kept through it all");
    }
    // Each key gets 40 writes. Round 8 writes Key2 as "8:" and 3194 times 'c'; the round number in
    // front makes the new value differ from the old one.
    for (int round = 0; round < 240; ++round) {
        const int k = round % kKeys;
        const std::string key = "Key" + std::to_string(k);
        // Long values span several pages, so a torn write would show.
        const std::string value = std::to_string(round) + ":" + std::string(3000 + 97 * k, static_cast<char>('a' + k));
        killDuring({QUILLO_BINARY, "settings", "set-string", key, value, "--data-dir", data().string()},
                   std::chrono::microseconds(12000));
        const std::optional<SettingValue> now = stored(key);
        ASSERT_TRUE(now == known[k] || now == SettingValue(value)) << "round " << round << ": torn or lost " << key;
        // Takes what was found, old or new, as the old value for this key's next write.
        known[k] = now;
    }
    // Looks at all the keys once more, as a later kill could have damaged one that its round did
    // not check.
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(stored("Key" + std::to_string(k)), known[k]);
    EXPECT_EQ(stored("Untouched"), SettingValue(std::string("kept through it all")));
    EXPECT_GT(kills, 60) << "too few runs were killed for the test to mean much";
}

// The level's record as text, checked to be whole: ten fields, counts that only grow.
struct RecordCounts {
    // -1 stands for a record that is missing or not whole. It is below any real count, so the
    // comparisons with the last counts fail on it.
    int finished = -1;
    int started = -1;
};
RecordCounts countsOf(const std::optional<SettingValue>& value) {
    if (!value || !std::holds_alternative<std::string>(*value)) return {};
    const std::string& text = std::get<std::string>(*value);
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Cuts at each ';' and leaves the tail to the push after the loop, so nine separators give ten
    // fields.
    for (std::size_t at; (at = text.find(';', from)) != std::string::npos; from = at + 1) {
        fields.push_back(text.substr(from, at - from));
    }
    fields.push_back(text.substr(from));
    // rfind with position 0 tests how the field begins. "P8:2" at index 7 passes, and substr(3)
    // leaves "2".
    if (fields.size() != 10 || fields[7].rfind("P8:", 0) != 0 || fields[8].rfind("P9:", 0) != 0) return {};
    return {std::stoi(fields[7].substr(3)), std::stoi(fields[8].substr(3))};
}

TEST_F(SettingsStoreKillTest, LevelFinishesKilledAtRandomNeverTearOrLoseTheRecord) {
    {
        SettingsStore store = SettingsStore::open(data(), log);
        store.setInt("FirstWelcome", 1);
        store.setInt("HINTS", 3);
        store.setString("Quillo_1", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
    }
    // The first run shows how long a whole run takes here, so kills land throughout it.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> run{QUILLO_BINARY, "sim", "--scene", "Level1", "--seconds", "4", "--script",
                                       std::string(QUILLO_TEST_FIXTURES) + "/levels_a/level1-swipe-down.json",
                                       "--data-dir", data().string()};
    // This run is not interrupted. It must raise both counts from 0 to 1, which also proves that
    // the script wins the level.
    ASSERT_EQ(testing::runToEnd(run).code, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    RecordCounts last = countsOf(stored("Quillo_1"));
    ASSERT_EQ(last.finished, 1);
    ASSERT_EQ(last.started, 1);

    for (int round = 0; round < 40; ++round) {
        // Stops at nine tenths of the measured time, as later kills would mostly find the run
        // over: for 2 s the pause stays below 1.8 s.
        killDuring(run, whole * 9 / 10);
        const RecordCounts now = countsOf(stored("Quillo_1"));
        // A killed run may leave both counts alone, raise the started one, or raise both; none may
        // fall, and finishes may not outnumber starts.
        ASSERT_GE(now.started, last.started) << "round " << round << ": the record was torn or lost";
        ASSERT_GE(now.finished, last.finished) << "round " << round;
        ASSERT_LE(now.finished, now.started) << "round " << round;
        last = now;
        // Written when the first run won level 1, so it has to survive each later kill.
        const std::optional<SettingValue> next = stored("Quillo_2");
        ASSERT_TRUE(next && std::holds_alternative<std::string>(*next));
        EXPECT_EQ(std::get<std::string>(*next).rfind("P1:0;", 0), 0u);
        EXPECT_EQ(stored("HINTS"), SettingValue(3));
    }
    EXPECT_GE(kills, 12) << "too few runs were killed for the test to mean much";
}

}  // namespace
}  // namespace quillo
