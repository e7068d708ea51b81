// A level's record: lock state, the stored finishes, best ratings, play counts, and the names
// and sprite names that show it. Converts itself to and from one line of stored text
// (format in docs/progress.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/behaviour.h"

namespace quillo {

class Level : public Behaviour {
public:
    // --- the progress, kept in the stored text ------------------------------------------
    std::string KEY;                     // settings-store key; set to LevelName before use
    bool UnLocked = false;               // the level may be played
    std::vector<std::int32_t> scores;    // score of each stored finish, oldest first
    std::vector<float> times;            // seconds of each stored finish, oldest first (whole once stored)
    std::vector<std::int32_t> Powers;    // batteries collected in each stored finish, oldest first
    std::int32_t bestTime = 0;           // best time rating, 0 to 3 (not a time)
    std::int32_t bestScore = 0;          // best score rating (0 up; 3 for a score of 100)
    std::int32_t bestPower = 0;          // most batteries collected in one finish
    std::int32_t NumberOfFinishedPlays = 0;  // finishes
    std::int32_t NumberOfStartedPlays = 0;   // starts, counted once the shutter has opened
    std::int32_t HintUsed = 0;           // stored and read back; nothing changes it

    // --- names and looks, set by the scene or the progress store, never stored -----------
    std::string LevelName;               // level-name prefix and number ("Quillo_3"); the store key
    std::string LevelNumber;             // the level number in decimal ("3")
    std::string LevelPowerImageName;     // sprite name from the power table
    std::string LevelTimeImageName;      // sprite name from the time table
    std::string CharacterImageName;      // sprite name from the character table (locked or unlocked)
    std::string CupImageName;            // sprite name from the cup table
    std::string CrownImageName;          // sprite name from the crown table

    // The stored text: "P1:<locked>;P2:<scores>;...;P10:<HintUsed>".
    std::string SerializeData() const;
    // Replaces the progress with what `data` holds. Text of the wrong shape logs "Data Error"
    // and leaves the progress reset, the lock state as it was; unreadable numbers read as 0.
    void DeserializeData(const std::string& data);

    void onStart() override { KEY = LevelName; }

    // Set while the stored record could not be read (the store was held or unreadable): a
    // record in that state is never written over the stored one.
    bool storedUnread() const { return storedUnread_; }
    void setStoredUnread(bool unread) { storedUnread_ = unread; }

private:
    bool storedUnread_ = false;
    void resetProgress();
};

}  // namespace quillo
