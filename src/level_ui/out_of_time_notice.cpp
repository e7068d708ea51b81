#include "level_ui/out_of_time_notice.h"

#include "core/scene_object.h"
#include "level/timer.h"

namespace quillo {

void OutOfTimeNotice::onFrame() {
    if (!LevelTimer || !Notice) return;
    // A timer stopped by the finish stops short of its total, so the notice stays away then.
    bool out = LevelTimer->TotalTime > 0 && LevelTimer->elapsedTime >= LevelTimer->TotalTime;
    if (Notice->activeSelf() != out) Notice->setActive(out);
}

}  // namespace quillo
