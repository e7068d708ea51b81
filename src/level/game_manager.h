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
    std::vector<Ref<SceneObject>> Toys;
    Ref<SceneObject> Box;
    float FirstStartTime = 0;
    float SecondStartTime = 0;
    float ThirdStartTime = 0;

    void onFrame() override;
};

}  // namespace quillo
