// Scene data describing one world (a group of levels): its sprite names, the scene that
// lists its levels and its number. Nothing reads it in code; scenes bind it to displays.
// Registered under the scene name "World"; it lives in quillo::game so that it does not
// clash with the engine's quillo::World.
#pragma once

#include <string>

#include "core/behaviour.h"

namespace quillo::game {

class World : public Behaviour {
public:
    std::string WorldSpritename;          // the world's card picture
    std::string powerSpriteName;          // its battery picture
    std::string TimeSrpiteName;           // its time picture
    std::string LevelSelectionSceneName;  // the scene that lists its levels
    std::string WorldNumber;              // its number, as shown
};

}  // namespace quillo::game
