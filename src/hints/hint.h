// A level's scripted hint: callback entries, each run once at its own delay (milliseconds,
// counted from the start of playback, in game time).
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "core/ref.h"
#include "core/routine.h"

namespace quillo {

class Hint : public Behaviour {
public:
    CallbackList Functions;        // the hint's steps, each run once at its delay
    std::vector<float> delayTime;  // delayTime[i] ms is the delay of Functions[i]

    // The hint of the scene created last. Set on creation, so the level controller's start
    // hook already finds this scene's hint.
    static Ref<Hint> CurrentHint;

    void onCreate() override { CurrentHint = this; }

    // Schedules every entry that has a delay; all delays count from this call.
    void StartExcute();

private:
    Routine StartExcutionAfter(float seconds, CallbackEntry func);
};

}  // namespace quillo
