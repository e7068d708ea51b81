// The transition shutter: two handles that slide apart to open a scene and together to close
// it. Both move on position tweens made on creation; only the upper tween's finish is
// watched. Its finish registrations are added once and kept: every finish, in either
// direction, runs all of them in the order they were first added (so a close after an open
// runs `Opened`, then `Closed`, then shows `Loading`).
#pragma once

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "core/math.h"
#include "core/ref.h"

namespace quillo {

class PositionTween;
class SceneObject;

class HandleController : public Behaviour {
public:
    Ref<SceneObject> UpperHandle;        // the upper half of the shutter, moved by its tween
    Ref<SceneObject> LowerHandle;        // the lower half
    Ref<SceneObject> Loading;            // shown once the shutter has closed
    Vec2 UpperTweenStartPosition{0, 0};  // upper handle's local position when closed, UI virtual pixels
    Vec2 UpperTweenEndPosition{0, 10};   // its local position when open, UI virtual pixels
    Vec2 LowerTweenStartPosition{0, 0};  // lower handle's local position when closed, UI virtual pixels
    Vec2 LowerTweenEndPosition{0, 10};   // its local position when open, UI virtual pixels
    float AnimationTime = 0.5f;          // length of an opening or closing, seconds of game time
    CallbackList Opened;                 // run when a tween finishes (see above)
    CallbackList Closed;                 // run after `Opened` when a tween finishes

    void Open();
    void Close();

    void onCreate() override;

    // Finish registrations (operations, so they can sit on the tween's finish list).
    void RunOpened() { Opened.run(world()); }
    void RunClosed() { Closed.run(world()); }
    void ShowLoading();

    PositionTween* upperTween() const;
    PositionTween* lowerTween() const;

private:
    PositionTween* makeTween(const Ref<SceneObject>& handle, Vec2 start, Vec2 end);
    void play(bool forward);

    Ref<PositionTween> UpperTweenPosition;
    Ref<PositionTween> LowerTweenPosition;
};

}  // namespace quillo
