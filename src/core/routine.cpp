#include "core/routine.h"

#include <algorithm>

namespace quillo {

// Clock sums of many small steps drift by a few ulps; a wait that is due "now" must fire.
constexpr double kClockTolerance = 1e-6;

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeTime = p.scheduler->clock() + seconds;
    p.notBeforeFrame = p.scheduler->frame() + 1;
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void Scheduler::start(Behaviour& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    entries_.push_back({h, &owner});
    resume(entries_.size() - 1);
    if (depth_ == 0) compact();
}

void Scheduler::resume(size_t index) {
    ++depth_;
    entries_[index].running = true;
    auto h = entries_[index].handle;
    h.resume();
    // The vector may have grown while the routine ran.
    Entry& e = entries_[index];
    e.running = false;
    if (h.done() || e.cancelled) {
        h.destroy();
        e.handle = {};
    }
    --depth_;
}

void Scheduler::update(double clock, uint64_t frame) {
    clock_ = clock;
    frame_ = frame;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.cancelled) continue;
        auto& p = e.handle.promise();
        if (frame >= p.notBeforeFrame && p.wakeTime <= clock + kClockTolerance) resume(i);
    }
    compact();
}

void Scheduler::stopAll(const Behaviour& owner) {
    for (auto& e : entries_) {
        if (e.owner != &owner || !e.handle) continue;
        if (e.running) {
            e.cancelled = true;  // destroyed once it suspends; its frame is still on the stack
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (depth_ == 0) compact();
}

int Scheduler::countFor(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == &owner && e.handle && !e.cancelled;
    }));
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace quillo
