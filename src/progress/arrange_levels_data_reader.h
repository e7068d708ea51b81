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
    Ref<SceneObject> MenuCreator;  // carries a behaviour that takes a data reader
    std::string LevelNamePrefix;
    std::vector<std::string> PowerSpritesName;
    std::vector<std::string> TimeSpritesname;
    std::vector<std::string> CharSpritesName;
    std::vector<std::string> CupSpritesName;
    std::vector<std::string> CrownSpritesName;

    void onCreate() override;
};

}  // namespace quillo
