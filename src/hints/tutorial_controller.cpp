/*
 * Moves each tutorial from waiting to shown to ended. onStart fills the waiting list and starts or
 * schedules the fixed-time entries, while onFrame polls the entries that watch a member. Timers
 * and polling both go through startTutorial and EndTutorial, which treat list membership as the
 * tutorial's state, so a repeated call does nothing. The lists and the pending routines refer to
 * elements of `tutorials`, so that vector must not be resized once onStart has run.
 */
#include "hints/tutorial_controller.h"

#include <algorithm>

#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "hints/hint_run.h"

namespace quillo {

namespace {
// Compares addresses, not contents, so two tutorials with equal settings stay distinct.
bool removeFirst(std::vector<Tutorial*>& list, const Tutorial& tutorial) {
    auto it = std::find(list.begin(), list.end(), &tutorial);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

void TutorialController::onStart() {
    if (isHintRun()) return;
    running_ = true;
    notStarted.clear();
    Started.clear();
    notStarted.reserve(tutorials.size());
    Started.reserve(tutorials.size());
    for (Tutorial& t : tutorials) notStarted.push_back(&t);
    CheckNotStartedTutorial();
}

void TutorialController::CheckNotStartedTutorial() {
    for (size_t i = 0; i < notStarted.size();) {
        Tutorial& t = *notStarted[i];
        if (t.startCondition == StartCondition::AtFixedTime && t.startTime == 0) {
            startTutorial(t);  // leaves the list; the next entry moved into slot i
            continue;
        }
        // Only an exact 0 starts at once; with a startTime of 1.5 the entry stays in the waiting
        // list until its routine resumes 1.5 s later.
        if (t.startCondition == StartCondition::AtFixedTime) startRoutine(StartTutorialAfter(t, t.startTime));
        ++i;
    }
}

void TutorialController::onFrame() {
    if (!running_) return;
    for (size_t i = 0; i < notStarted.size();) {
        Tutorial& t = *notStarted[i];
        if (t.startCondition == StartCondition::BasedOnObjectStatus && t.CheckStartCondition()) {
            startTutorial(t);
            continue;
        }
        ++i;
    }
    // Runs after the start loop, so a tutorial started in this frame also ends in it if its end
    // condition already holds.
    for (size_t i = 0; i < Started.size();) {
        Tutorial& t = *Started[i];
        if (t.endCondition == EndCondition::BasedOnObjectStatus && t.CheckFinishCondition()) {
            EndTutorial(t);
            continue;
        }
        ++i;
    }
}

void TutorialController::startTutorial(Tutorial& tutorial) {
    if (!removeFirst(notStarted, tutorial)) return;  // started already
    Started.push_back(&tutorial);
    for (size_t i = 0; i < tutorial.tutorialObjects.size(); ++i) {
        if (SceneObject* o = tutorial.tutorialObjects[i].get()) o->setActive(true);
        else log().error("TutorialController: tutorial object " + std::to_string(i) + " is not set");
    }
    // The duration counts from this moment, not from the scene's start: started at 2 s with a
    // duration of 3, it ends at about 5 s.
    if (tutorial.endCondition == EndCondition::AfterFixedTime) startRoutine(EndTutorialAfter(tutorial, tutorial.duration));
}

void TutorialController::EndTutorial(Tutorial& tutorial) {
    if (!removeFirst(Started, tutorial)) return;  // not shown, or ended already
    for (auto& ref : tutorial.tutorialObjects)
        if (SceneObject* o = ref.get()) world().destroy(*o);
}

Routine TutorialController::StartTutorialAfter(Tutorial& tutorial, float seconds) {
    co_await wait(seconds);
    startTutorial(tutorial);
}

Routine TutorialController::EndTutorialAfter(Tutorial& tutorial, float seconds) {
    co_await wait(seconds);
    EndTutorial(tutorial);
}

}  // namespace quillo
