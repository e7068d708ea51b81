/*
 * Gives each handle a position tween on creation, then plays both forward to open and backward to
 * close. The upper tween's finish list drives what follows the movement.
 */
#include "level/handle_controller.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/position_tween.h"

namespace quillo {

PositionTween* HandleController::makeTween(const Ref<SceneObject>& handle, Vec2 start, Vec2 end) {
    // An unset handle gets no tween. If it is the upper one, Open and Close register nothing, so
    // no finish callback runs.
    if (!handle) return nullptr;
    auto* tween = &handle->addComponent<PositionTween>();
    tween->from = Vec3{start.x, start.y, 0};
    tween->to = Vec3{end.x, end.y, 0};
    tween->duration = AnimationTime;
    tween->style = TweenStyle::Once;
    // Kept off so that the handle stays still until Open or Close plays the tween.
    tween->setEnabled(false);
    return tween;
}

PositionTween* HandleController::upperTween() const { return UpperTweenPosition.get(); }
PositionTween* HandleController::lowerTween() const { return LowerTweenPosition.get(); }

void HandleController::onCreate() {
    UpperTweenPosition = makeTween(UpperHandle, UpperTweenStartPosition, UpperTweenEndPosition);
    LowerTweenPosition = makeTween(LowerHandle, LowerTweenStartPosition, LowerTweenEndPosition);
}

void HandleController::play(bool forward) {
    for (PositionTween* t : {UpperTweenPosition.get(), LowerTweenPosition.get()})
        if (t) t->play(forward);
}

void HandleController::Open() {
    play(true);
    if (auto* upper = UpperTweenPosition.get()) upper->onFinished.addOnce(*this, "RunOpened");
}

void HandleController::Close() {
    play(false);
    if (auto* upper = UpperTweenPosition.get()) {
        // Added before ShowLoading so that the Closed callbacks run before Loading appears.
        upper->onFinished.addOnce(*this, "RunClosed");
        upper->onFinished.addOnce(*this, "ShowLoading");
    }
}

void HandleController::ShowLoading() {
    if (Loading) Loading->setActive(true);
}

}  // namespace quillo
