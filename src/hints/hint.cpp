#include "hints/hint.h"

#include "core/callback_entry.h"

namespace quillo {

Ref<Hint> Hint::CurrentHint;

void Hint::StartExcute() {
    // Scheduling stops at the first entry without a delay.
    for (size_t i = 0; i < Functions.size() && i < delayTime.size(); ++i)
        startRoutine(StartExcutionAfter(delayTime[i] / 1000.0f, Functions.entries[i]));
}

Routine Hint::StartExcutionAfter(float seconds, CallbackEntry func) {
    co_await wait(seconds);
    CallbackList single;
    single.entries.push_back(std::move(func));
    single.run(world());
}

}  // namespace quillo
