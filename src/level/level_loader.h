// Loads a scene a little later: once armed, counts `delay` down in game time and loads
// `SceneName` in the first frame at which it has run out. `delay` is not restored, so a
// loader armed again loads in the next frame.
#pragma once

#include <string>

#include "core/behaviour.h"

namespace quillo {

class LevelLoader : public Behaviour {
public:
    std::string SceneName;  // scene loaded once armed and the delay has run out
    float delay = 0.5f;     // wait after arming, seconds of game time (counted down, not restored)

    void LoadLevel() { loadLevel = true; }
    bool armed() const { return loadLevel; }

    void onFrame() override;

private:
    friend class LevelManager;
    bool loadLevel = false;
};

}  // namespace quillo
