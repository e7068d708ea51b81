// Base of the gesture recognisers: components that hear the pointers coming down on their
// own object or on its children, run a small state machine and tell subscribers (C++
// handlers) and content (callback lists) of every state change.
#pragma once

#include <vector>

#include "core/callback_list.h"
#include "core/component.h"
#include "core/math.h"
#include "platform/input/handler_list.h"

namespace quillo {

// Discrete gestures (tap, press, release) go Possible -> Recognized (or Failed) and back to
// Possible; continuous ones (pan) go Possible -> Began -> Changed... -> Ended (or Cancelled).
// Recognized and Ended are the same state.
enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5, Recognized = Ended };

class Gesture;

// Told of every recognised gesture just before its `onRecognized` list runs, when one is
// provided as a world service (the hint recorder: a motor's press or a hopper's tap changes
// no state it could watch).
class GestureWatcher {
public:
    virtual ~GestureWatcher() = default;
    virtual void recognized(Gesture& gesture) = 0;
};

struct GestureStateChange {
    Gesture& gesture;
    GestureState previous;
    GestureState state;
};

// One pointer as the input system hands it to recognisers.
struct PointerSample {
    int id = 0;
    Vec2 screen;
    double time = 0;  // real seconds of the input clock
};

class Gesture : public Component {
public:
    CallbackList onStateChanged;  // content: every state change
    CallbackList onRecognized;    // content: recognised (a finished pan counts)

    HandlerList<GestureStateChange> stateChanged;  // behaviours: every state change

    GestureState state() const { return state_; }
    int pointerCount() const { return static_cast<int>(pointers_.size()); }
    // The mean screen position of its pointers (the last one's after they all went up).
    Vec2 screenPosition() const { return position_; }

    // From the input system.
    void pointerDown(const PointerSample& p);
    void pointerMove(const PointerSample& p);
    void pointerUp(const PointerSample& p);
    void pointerCancel(const PointerSample& p);
    bool holds(int pointerId) const;
    // Once per frame, after all of the frame's pointer events, for every gesture that holds
    // a pointer: continuous gestures report the frame's movement here.
    virtual void frameDone() {}

    // Switched off or deactivated: forgets its pointers and goes back to Possible quietly.
    void onActivityChanged(bool active) override;

protected:
    struct Tracked {
        int id;
        Vec2 start, current;
        double startTime;
    };
    // Recogniser logic; `pointers_` is already updated (the pointer is gone on up/cancel).
    virtual void began(const PointerSample&) {}
    virtual void moved(const PointerSample&, Vec2 /*centroidDelta*/) {}
    virtual void ended(const PointerSample&) {}
    virtual void cancelled(const PointerSample&) {}
    void setState(GestureState state);
    const std::vector<Tracked>& pointers() const { return pointers_; }

private:
    Vec2 centroid() const;
    std::vector<Tracked> pointers_;
    GestureState state_ = GestureState::Possible;
    Vec2 position_;
};

}  // namespace quillo
