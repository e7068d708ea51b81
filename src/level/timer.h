// The level timer: counts game time up to `TotalTime` and shows what is left as a draining
// bar. Running out only stops it; the level controller reads `elapsedTime` at the finish.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class UiSprite;

class Timer : public Behaviour {
public:
    float TotalTime = 1;       // the time allowed, seconds of game time
    float elapsedTime = 0;     // game seconds counted since it began
    Ref<UiSprite> Foreground;  // optional bar

    float Current() const { return elapsedTime; }
    bool running() const { return Running; }

    void Begin();
    void ResetTimer();
    void Stop() { Running = false; }

    void onStart() override { Begin(); }
    void onFrame() override;

private:
    bool Running = false;
};

}  // namespace quillo
