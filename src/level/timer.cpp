#include "level/timer.h"

#include "core/world.h"
#include "platform/ui/sprite.h"

namespace quillo {

// Starting again while running restarts the count from 0.
void Timer::Begin() {
    Running = true;
    elapsedTime = 0;
}

void Timer::ResetTimer() {
    if (Foreground) Foreground->setFillAmount(1);
    elapsedTime = 0;
}

void Timer::onFrame() {
    if (!Running) return;
    elapsedTime += world().deltaTime();
    // With TotalTime 20 and elapsedTime 5 the bar stands at 0.75; a total of 0 skips the division
    // and shows it empty.
    if (Foreground) Foreground->setFillAmount(TotalTime > 0 ? 1 - elapsedTime / TotalTime : 0);
    if (elapsedTime >= TotalTime) {
        Running = false;
        if (Foreground) Foreground->setFillAmount(0);
    }
}

}  // namespace quillo
