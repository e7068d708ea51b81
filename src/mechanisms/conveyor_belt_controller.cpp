/*
 * Connects the tap and pan gestures on an object to the conveyor belt on the same object.
 * Everything is looked up once at the start, and input reaches the belt only if all three
 * components are there.
 */
#include "mechanisms/conveyor_belt_controller.h"

#include <string>

#include "core/scene_object.h"
#include "mechanisms/content_faults.h"
#include "mechanisms/conveyor_belt.h"
#include "platform/input/gestures.h"

namespace quillo {

void ConveyorBeltController::onStart() {
    auto* found = sceneObject().getComponent<ConveyorBelt>();
    auto* tap = sceneObject().getComponent<TapGesture>();
    auto* pan = sceneObject().getComponent<PanGesture>();
    std::string missing;
    // Gathers every absent component into one report, such as "a TapGesture, a PanGesture on its
    // object".
    auto note = [&missing](bool present, const char* what) {
        if (present) return;
        missing += missing.empty() ? "" : ", ";
        missing += what;
    };
    note(found, "a ConveyorBelt");
    note(tap, "a TapGesture");
    note(pan, "a PanGesture");
    if (!missing.empty()) {
        reportMissing(*this, missing + " on its object");
        // Leaves before belt is set and before subscribing, so idle() stays true.
        return;
    }
    belt = found;
    tap->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { onTap(c); });
    pan->panned.subscribe(*this, [this](const PanEvent& e) { onPan(e); });
    switch (StartState) {
        case ConveyorBeltStartState::Steady: belt->Stop(); break;
        case ConveyorBeltStartState::Forward: belt->MoveForward(); break;
        case ConveyorBeltStartState::Backward: belt->MoveBackward(); break;
    }
}

void ConveyorBeltController::onPan(const PanEvent& e) {
    if (!belt) return;
    // Only the sign counts; 0 leaves the belt as it was.
    int direction = panReading.command(e, sidewaysCommand);
    if (direction > 0) belt->MoveForward();
    else if (direction < 0) belt->MoveBackward();
}

void ConveyorBeltController::onTap(const GestureStateChange& c) {
    // Other states of the tap gesture are ignored.
    if (belt && c.state == GestureState::Recognized) belt->Stop();
}

}  // namespace quillo
