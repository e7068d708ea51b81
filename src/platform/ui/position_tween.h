// Moves its object from `from` to `to` over `duration` seconds of game time while enabled.
// Played forward it runs toward `to`, in reverse toward `from`, from wherever it stands.
// A one-shot tween switches itself off when it arrives and then runs its finish list, in
// either direction; code registers there with addOnce so repeated plays add nothing.
// ThereAndBack runs to the far end and back once (a camera nudge), then stops the same way.
#pragma once

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "core/math.h"

namespace quillo {

enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2, ThereAndBack = 3 };
enum class TweenEasing { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

class PositionTween : public Behaviour {
public:
    Vec3 from;                                 // start, local position (world with `worldSpace`)
    Vec3 to;                                   // end, same space
    float duration = 1;                        // seconds of game time from one end to the other
    TweenStyle style = TweenStyle::Once;       // once, looped or back and forth
    TweenEasing easing = TweenEasing::Linear;  // the curve of the move
    bool worldSpace = false;                   // `from` and `to` are world positions
    CallbackList onFinished;                   // run when a play reaches its end

    void PlayForward() { play(true); }
    void PlayReverse() { play(false); }
    void play(bool forward);
    void Toggle() { play(direction_ < 0); }
    // Back to `from` (factor 0), keeping the direction.
    void ResetToBeginning();
    // Puts the object where the tween would be at this factor (0..1).
    void sample(float factor);

    float factor() const { return factor_; }
    bool playingForward() const { return direction_ > 0; }
    void onFrame() override;

private:
    float factor_ = 0;
    float direction_ = 1;
    bool turned_ = false;  // ThereAndBack: on the way back
};

}  // namespace quillo
