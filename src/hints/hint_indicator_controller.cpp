#include "hints/hint_indicator_controller.h"

#include "core/log.h"
#include "core/scene_object.h"
#include "core/transform.h"
#include "core/world.h"

namespace quillo {

void HintIndicatorController::onCreate() { anim = sceneObject().getComponent<Animator>(); }

void HintIndicatorController::onStart() {
    switch (StartStatus) {
        case HintIndicatorStartStatus::Hide: Hide(); break;
        case HintIndicatorStartStatus::Tap: Tap(); break;
        case HintIndicatorStartStatus::SwipeUp: SwipeUp(); break;
        case HintIndicatorStartStatus::SwipeDown: SwipeDown(); break;
        case HintIndicatorStartStatus::SwipeRight: SwipeRight(); break;
        case HintIndicatorStartStatus::SwipeLeft: SwipeLeft(); break;
    }
}

void HintIndicatorController::Show() { sceneObject().setActive(true); }
void HintIndicatorController::Hide() { sceneObject().setActive(false); }

// Showing first: on an indicator never active before, that runs its creation hook, which
// finds the animator the trigger goes to.
void HintIndicatorController::showAndPlay(const char* trigger) {
    Show();
    if (Animator* a = anim.get()) a->SetTrigger(trigger);
    else log().info("no anim found");
}

void HintIndicatorController::Tap() { showAndPlay("Tap"); }
void HintIndicatorController::SwipeUp() { showAndPlay("SwipeUp"); }
void HintIndicatorController::SwipeDown() { showAndPlay("SwipeDown"); }
void HintIndicatorController::SwipeRight() { showAndPlay("SwipeRight"); }
void HintIndicatorController::SwipeLeft() { showAndPlay("SwipeLeft"); }

void HintIndicatorController::Kill() {
    // Without a parent there are no siblings to take along: the indicator goes alone.
    SceneObject* parent = transform().parent();
    world().destroy(parent ? *parent : sceneObject());
}

void HintIndicatorController::SetPosition(Vec3 newPosition) { transform().setPosition(newPosition); }

}  // namespace quillo
