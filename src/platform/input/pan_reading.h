// How a mechanism turns a pan's updates into commands the same way at any frame rate and
// for any hand: each update's movement is scaled to a 60 fps frame before it meets the
// mechanism's threshold, and a slow, deliberate swipe counts once it has gone three
// thresholds in one direction since the pan began or since its last command.
#pragma once

#include "core/math.h"
#include "platform/input/gestures.h"

namespace quillo {

// The frame the mechanisms' thresholds are stated for.
constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;
// A pan that has moved this many thresholds since its last command gives that command.
constexpr float kSlowSwipeThresholds = 3.0f;

// A movement that took `seconds`, as it would be over one 60 fps frame.
inline Vec3 perReferenceFrame(Vec3 movement, float seconds) {
    if (!(seconds > 0) || seconds == kReferenceFrameSeconds) return movement;
    return movement * (kReferenceFrameSeconds / seconds);
}

// One per pan gesture a mechanism listens to. `judge(movement, threshold)` names the command
// a movement asks for (0 for none) against the given threshold.
class PanReading {
public:
    explicit PanReading(float threshold) : threshold_(threshold) {}

    template <class Judge>
    int command(const PanGesture& pan, Judge judge) {
        return command(pan.state(), pan.worldDelta(), pan.deltaSeconds(), judge);
    }
    template <class Judge>
    int command(const PanEvent& e, Judge judge) {
        return command(e.gesture.state(), e.worldDelta, e.seconds, judge);
    }

    float threshold() const { return threshold_; }

private:
    template <class Judge>
    int command(GestureState state, Vec3 movement, float seconds, Judge judge) {
        bool running = state == GestureState::Began || state == GestureState::Changed;
        if (state == GestureState::Began || !running) sinceCommand_ = {};
        int asked = judge(perReferenceFrame(movement, seconds), threshold_);
        if (running) {
            sinceCommand_ = sinceCommand_ + movement;
            if (!asked) asked = judge(sinceCommand_, threshold_ * kSlowSwipeThresholds);
            if (asked) sinceCommand_ = {};
        }
        return asked;
    }

    float threshold_;
    Vec3 sinceCommand_;
};

// The judge of the sideways mechanisms: +1 beyond the threshold towards +x, -1 towards -x.
inline int sidewaysCommand(Vec3 movement, float threshold) {
    if (movement.x > threshold) return 1;
    if (movement.x < -threshold) return -1;
    return 0;
}

}  // namespace quillo
