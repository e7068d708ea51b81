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
    std::string KEY;
    bool UnLocked = false;
    std::vector<std::int32_t> scores;
    std::vector<float> times;
    std::vector<std::int32_t> Powers;
    std::int32_t bestTime = 0;
    std::int32_t bestScore = 0;
    std::int32_t bestPower = 0;
    std::int32_t NumberOfFinishedPlays = 0;
    std::int32_t NumberOfStartedPlays = 0;
    std::int32_t HintUsed = 0;
    std::string LevelName;
    std::string LevelNumber;
    std::string LevelPowerImageName;
    std::string LevelTimeImageName;
    std::string CharacterImageName;
    std::string CupImageName;
    std::string CrownImageName;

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
