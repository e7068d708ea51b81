/*
 * Makes the gesture indicator and the tutorial controller known to the registry, together with the
 * enumerations and the record that their fields use. Each of those value types is registered
 * before the type whose fields hold it.
 */
#include "hints/tutorial_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "hints/hint_indicator_controller.h"
#include "hints/tutorial_controller.h"

namespace quillo {

void registerTutorialTypes(Registry& registry) {
    using Status = HintIndicatorController::HintIndicatorStartStatus;
    // Has one entry per enumerator; a new gesture needs an entry here as well as a case in
    // HintIndicatorController::onStart.
    registry.enumeration<Status>("HintIndicatorStartStatus", {{"Hide", Status::Hide},
                                                              {"Tap", Status::Tap},
                                                              {"SwipeUp", Status::SwipeUp},
                                                              {"SwipeDown", Status::SwipeDown},
                                                              {"SwipeRight", Status::SwipeRight},
                                                              {"SwipeLeft", Status::SwipeLeft}});
    // The animator is not a field, because onCreate looks it up on the indicator's own object.
    registry.component<HintIndicatorController>("HintIndicatorController")
        .base<Behaviour>()
        .field("StartStatus", &HintIndicatorController::StartStatus)
        .op("Show", &HintIndicatorController::Show)
        .op("Hide", &HintIndicatorController::Hide)
        .op("Tap", &HintIndicatorController::Tap)
        .op("SwipeUp", &HintIndicatorController::SwipeUp)
        .op("SwipeDown", &HintIndicatorController::SwipeDown)
        .op("SwipeRight", &HintIndicatorController::SwipeRight)
        .op("SwipeLeft", &HintIndicatorController::SwipeLeft)
        .op("Kill", &HintIndicatorController::Kill)
        .op("SetPosition", &HintIndicatorController::SetPosition);

    registry.enumeration<StartCondition>(
        "StartCondition",
        {{"AtFixedTime", StartCondition::AtFixedTime}, {"BasedOnObjectStatus", StartCondition::BasedOnObjectStatus}});
    registry.enumeration<EndCondition>(
        "EndCondition",
        {{"AfterFixedTime", EndCondition::AfterFixedTime}, {"BasedOnObjectStatus", EndCondition::BasedOnObjectStatus}});
    // Which fields matter depends on the two conditions. With AtFixedTime and AfterFixedTime, a
    // startTime of 2 and a duration of 3 show the objects from about 2 s to 5 s, and neither
    // property reference is read. With BasedOnObjectStatus, the matching reference and expected
    // text are compared each frame instead.
    registry.record<Tutorial>("Tutorial")
        .field("startCondition", &Tutorial::startCondition)
        .field("endCondition", &Tutorial::endCondition)
        .field("startTime", &Tutorial::startTime)
        .field("duration", &Tutorial::duration)
        .field("startConditionObjectProperty", &Tutorial::startConditionObjectProperty)
        .field("startConditionvalue", &Tutorial::startConditionvalue)
        .field("endConditionObjectProperty", &Tutorial::endConditionObjectProperty)
        .field("endConditionvalue", &Tutorial::endConditionvalue)
        .field("tutorialObjects", &Tutorial::tutorialObjects);
    // Only the configured list is exposed; the waiting and shown lists are running state that
    // onStart sets up from it.
    registry.component<TutorialController>("TutorialController")
        .base<Behaviour>()
        .field("tutorials", &TutorialController::tutorials);
}

}  // namespace quillo
