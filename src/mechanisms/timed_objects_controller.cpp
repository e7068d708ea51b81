#include "mechanisms/timed_objects_controller.h"

#include "core/scene_object.h"

namespace quillo {

void TimedObjectsController::onStart() {
    if (!controlledObject) controlledObject = &sceneObject();
    controlledObject->setActive(false);
    State = ObjectState::Disabeled;
    // Controlling its own object, the controller has just hidden itself and starts nothing.
    if (!isActiveAndEnabled()) return;
    // Both count from now. With equal times the show comes first and the hide follows in the
    // same frame: an empty window shows nothing.
    startRoutine(ShowAfter(EnableObjectAt));
    startRoutine(HideAfter(DisableObjectAt));
}

Routine TimedObjectsController::ShowAfter(float seconds) {
    co_await wait(seconds);
    if (SceneObject* o = controlledObject.get()) o->setActive(true);
    State = ObjectState::Enabled;
}

Routine TimedObjectsController::HideAfter(float seconds) {
    co_await wait(seconds);
    if (SceneObject* o = controlledObject.get()) o->setActive(false);
    State = ObjectState::Disabeled;
}

}  // namespace quillo
