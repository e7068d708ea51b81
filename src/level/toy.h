// A toy: a dynamic body that must reach the goal. It tells its animation how fast it moves
// (float parameter "Speed", units per second) every frame.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class Animator;
class LevelManager;

class Toy : public Behaviour {
public:
    Ref<LevelManager> levelManager;  // scene data; none: the scene's level controller

    void onStart() override;
    void onFrame() override;

private:
    Ref<Animator> anim;
};

}  // namespace quillo
