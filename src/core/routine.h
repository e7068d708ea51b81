// Timed routines as C++20 coroutines. A routine's first step runs as soon as it is started;
// `co_await wait(seconds)` suspends it for that much game time (at least until the next frame).
#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "core/coroutine_support.h"

namespace quillo {

class Scheduler;
class Behaviour;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        double wakeTime = 0;
        uint64_t notBeforeFrame = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The game's code raises no errors of its own; an escaping one is a programming fault.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }
inline WaitSeconds nextFrame() { return WaitSeconds{0}; }

// Runs the routines of one world against its game clock.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    // Takes the routine over, runs its first step at once, keeps it if it waits.
    void start(Behaviour& owner, Routine routine);
    // Resumes every routine whose wait has elapsed by `clock` in frame `frame`.
    void update(double clock, uint64_t frame);
    // Ends the owner's routines (its behaviour is going away).
    void stopAll(const Behaviour& owner);
    int countFor(const Behaviour& owner) const;

    double clock() const { return clock_; }
    uint64_t frame() const { return frame_; }
    void setClock(double clock, uint64_t frame) { clock_ = clock; frame_ = frame; }

private:
    struct Entry {
        Routine::Handle handle;
        const Behaviour* owner;
        bool running = false;
        bool cancelled = false;
    };
    void resume(size_t index);
    void compact();

    std::vector<Entry> entries_;
    double clock_ = 0;
    uint64_t frame_ = 0;
    int depth_ = 0;
};

}  // namespace quillo
