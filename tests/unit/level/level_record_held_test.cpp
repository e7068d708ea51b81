// A level played while another program holds the settings store past the store's wait: the
// record that could not be read is not taken for a missing one, nothing is written over
// it, and once the store is free the start and the win land on top of what was stored.
#include <gtest/gtest.h>

#include <thread>

#include "level/timer.h"
#include "level_session.h"
#include "../store/store_processes.h"

namespace quillo::testing {
namespace {

constexpr const char* kStored = "P1:0;P2:50;P3:30;P4:2;P5:1;P6:1;P7:2;P8:1;P9:5;P10:0";

class LevelRecordHeldTest : public LevelSession {};

TEST_F(LevelRecordHeldTest, TheRecordIsReadAgainAndTheWinSavedOnceTheStoreIsFree) {
    store().setString("Level_1", kStored);
    session->store.reset();
    {
        // Held from before the game opens it, so that even reads must wait, and longer than
        // the game's wait, here made short.
        StoreHolder holder(data / "settings.sqlite3", "all", 1.5);
        ASSERT_TRUE(holder.held());
        session->store.emplace(SettingsStore::open(data, session->log, {BusyBudget{std::chrono::milliseconds(100)}}));
        play();
        EXPECT_GE(logged("Error loading data:"), 1);
        EXPECT_EQ(logged("Data Error"), 0) << "a record that could not be read is not an empty one";
        EXPECT_GE(logged("is not saved"), 1);
        EXPECT_EQ(record().NumberOfStartedPlays, 1) << "the start is counted in memory";
        ASSERT_TRUE(holder.release());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // reads try a held file again every 2 s
    EXPECT_EQ(stored("Level_1"), kStored) << "nothing was written over the stored record";

    manager().LevelTime = 60;
    manager().powerup = 3;
    Timer& timer = *manager().LevelTimer;
    timer.Stop();
    timer.elapsedTime = 25;
    manager().CollectedToys = manager().ToysCount;
    frames(1);

    EXPECT_EQ(stored("Level_1"), "P1:0;P2:50,110;P3:30,25;P4:2,3;P5:2;P6:3;P7:3;P8:2;P9:6;P10:0");
    EXPECT_EQ(stored("Level_2").rfind("P1:0;", 0), 0u) << stored("Level_2");
}

}  // namespace
}  // namespace quillo::testing
