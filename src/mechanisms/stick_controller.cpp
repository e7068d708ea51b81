/*
 * Turns sideways drags into steps between three stick states, and lets each state decide the
 * pivot's tilt and what the belt does. Screen drags are first scaled to reference pixels, then
 * gathered until they exceed one step, which moves the state by one through SetState. The camera
 * shakes and box drops are separate: they neither read nor change the state. The pivot and the
 * belt are both optional.
 */
#include "mechanisms/stick_controller.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "mechanisms/auto_seer_controller.h"
#include "mechanisms/content_faults.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/position_tween.h"

namespace quillo {

void StickController::onStart() {
    // Without them the stick still steps; it just has nothing to tilt or run.
    if (!sceneObject().transform().parent()) reportMissing(*this, "a pivot (the stick's parent object)");
    if (!seerController) reportMissing(*this, "a velocity belt (seerController)");
}

void StickController::tiltPivot(float degrees) {
    if (SceneObject* pivot = sceneObject().transform().parent()) pivot->transform().setRotation(degrees);
}

// Tilts and drives the belt even when the state is unchanged. Right turns the pivot by
// -rotationAngle (-15 by default) and Left by the same angle the other way.
void StickController::SetState(StickState value) {
    AutoSeerController* belt = seerController.get();
    switch (value) {
        case StickState::Right:
            tiltPivot(-rotationAngle);
            if (belt) {
                // The direction is set before Move, so the belt starts with the new one.
                belt->Direction = -1;
                belt->Move();
            }
            break;
        case StickState::Normal:
            tiltPivot(0);
            if (belt) belt->Stop();
            break;
        case StickState::Left:
            tiltPivot(rotationAngle);
            if (belt) {
                belt->Direction = 1;
                belt->Move();
            }
            break;
    }
    state = value;
}

void StickController::OnDragStart() { totalxDisplacement = 0; }

// A step is the same stretch of the playing field on a 540- or a 1440-wide phone, as the
// finger that makes it is.
void StickController::onDrag(Vec2 screenDelta) {
    const Screen* screen = world().services().find<Screen>();
    Camera* camera = Camera::showing(world(), sceneObject().layer());
    // Without a camera the factor is 1 and screen pixels count as they are; with a factor of 0.5,
    // a 40-pixel drag counts as 20.
    float scale = camera ? camera->referencePixelsPerPixel(screen ? *screen : Screen{}) : 1;
    OnDrag(screenDelta * scale);
}

void StickController::OnDrag(Vec2 delta) {
    totalxDisplacement += delta.x;
    // The step must be exceeded: at 100 per step, drags of 60 and 50 make 110 and move one state,
    // and the 10 left over are dropped. One call moves one state at most, however large the drag.
    // The state test keeps the cast within 0 to 2.
    if (totalxDisplacement > PixelsPerStep && state != StickState::Right) {
        SetState(static_cast<StickState>(static_cast<int32_t>(state) + 1));
        totalxDisplacement = 0;
    } else if (totalxDisplacement < -PixelsPerStep && state != StickState::Left) {
        SetState(static_cast<StickState>(static_cast<int32_t>(state) - 1));
        totalxDisplacement = 0;
    }
}

void StickController::shake(Vec2 start, Vec2 end) {
    PositionTween* tween = SceneCamera ? SceneCamera->getComponent<PositionTween>() : nullptr;
    if (!tween) {
        // The flag limits the report to one per stick, however often a shake is asked for.
        if (!reportedNoTween_) reportMissing(*this, "a PositionTween on SceneCamera");
        reportedNoTween_ = true;
        return;
    }
    tween->from = Vec3(start);
    tween->to = Vec3(end);
    tween->ResetToBeginning();
    tween->setEnabled(true);
    tween->PlayForward();
}

// Each call starts a routine of its own, so a second drop does not wait for the first; they share
// boxFault_.
void StickController::DropBoxes() { startRoutine(GenerateRandomBoxes()); }

Routine StickController::GenerateRandomBoxes() {
    return dropBoxes(*this,
                     BoxDrop{BoxTemplate, BoxXmin, BoxXmax, BoxYpos, minBoxesCount, maxBoxesCount, durationBetweenBoxes},
                     boxFault_);
}

}  // namespace quillo
