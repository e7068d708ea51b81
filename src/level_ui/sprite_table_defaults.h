// Gives the progress store its sprite-name tables when a level is entered without the
// level-selection scene having set them (a level started directly, a test run), so the
// winning screen still shows this run's battery and time pictures. Tables that are already
// set are left alone.
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"

namespace quillo {

class SpriteTableDefaults : public Behaviour {
public:
    std::vector<std::string> PowerSpritesName;  // battery pictures by battery count, for an empty table
    std::vector<std::string> TimeSpritesname;   // time-rating pictures by rating (0-3)
    std::vector<std::string> CharSpritesName;   // character pictures by score rating
    std::vector<std::string> CupSpritesName;    // cup pictures by score rating
    std::vector<std::string> CrownSpritesName;  // crown pictures by score rating

    void onCreate() override { fillEmptyTables(); }

    void fillEmptyTables() const;
};

}  // namespace quillo
