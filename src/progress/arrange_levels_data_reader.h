// Sets up the level-selection scene's progress store: fills the sprite-name tables from its
// own fields and hands the store to the menu on creation, before the menu loads its records.
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

class ArrangeLevelsDataReader : public Behaviour {
public:
    Ref<SceneObject> MenuCreator;               // carries a behaviour that takes a data reader
    std::string LevelNamePrefix;                // records are stored under prefix + level number
    std::vector<std::string> PowerSpritesName;  // battery pictures by battery count
    std::vector<std::string> TimeSpritesname;   // time-rating pictures by rating (0-3)
    std::vector<std::string> CharSpritesName;   // character pictures by score rating
    std::vector<std::string> CupSpritesName;    // cup pictures by score rating
    std::vector<std::string> CrownSpritesName;  // crown pictures by score rating

    void onCreate() override;
};

}  // namespace quillo
