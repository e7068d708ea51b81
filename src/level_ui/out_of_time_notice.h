// Says so when the level timer has run out: the level goes on (only the time rating drops),
// so instead of a silent empty bar a gentle "Out of time" shows over it.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;
class Timer;

class OutOfTimeNotice : public Behaviour {
public:
    Ref<Timer> LevelTimer;    // the level timer watched
    Ref<SceneObject> Notice;  // shown while that timer has run out

    void onFrame() override;
};

}  // namespace quillo
