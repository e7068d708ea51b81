// Quits the application when the back (escape) key goes down. Its other fields are scene
// data that nothing reads.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

class GameManager : public Behaviour {
public:
    std::vector<Ref<SceneObject>> Toys;  // scene data only: the level's toys
    Ref<SceneObject> Box;                // scene data only: the goal
    float FirstStartTime = 0;            // scene data only, seconds
    float SecondStartTime = 0;           // scene data only, seconds
    float ThirdStartTime = 0;            // scene data only, seconds

    void onFrame() override;
};

}  // namespace quillo
