/*
 * Describes the two timed components and their state enumerations to the type registry, pairing
 * text names with enumerators and member pointers. Only the settings are listed as fields; the
 * running state stays private to each component.
 */
#include "mechanisms/timed_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "mechanisms/timed_anim_controller.h"
#include "mechanisms/timed_objects_controller.h"

namespace quillo {

void registerTimedTypes(Registry& registry) {
    using ObjectState = TimedObjectsController::ObjectState;
    // The strings are independent of the C++ identifiers: renaming an enumerator leaves its text
    // name as it was. Whatever looks a value up by name needs this exact spelling.
    registry.enumeration<ObjectState>("TimedObjectsController.ObjectState", {{"Enabled", ObjectState::Enabled}, {"Disabeled", ObjectState::Disabeled}});
    registry.component<TimedObjectsController>("TimedObjectsController")
        .base<Behaviour>()
        .field("EnableObjectAt", &TimedObjectsController::EnableObjectAt)
        .field("DisableObjectAt", &TimedObjectsController::DisableObjectAt)
        .field("controlledObject", &TimedObjectsController::controlledObject);

    using AnimationState = AnimController::AnimationState;
    registry.enumeration<AnimationState>("AnimController.AnimationState",
                                         {{"Running", AnimationState::Running}, {"Stopped", AnimationState::Stopped}});
    // runningTime and State are not registered: the first starts from its initialiser and onStart
    // sets the second.
    registry.component<AnimController>("AnimController")
        .base<Behaviour>()
        .field("StartAnimationAt", &AnimController::StartAnimationAt)
        .field("StopAnimationAt", &AnimController::StopAnimationAt)
        .field("HideTheObjectInStart", &AnimController::HideTheObjectInStart)
        .field("HideTheObjectafterAnim", &AnimController::HideTheObjectafterAnim)
        .field("renderer", &AnimController::renderer)
        .field("anim", &AnimController::anim);
}

}  // namespace quillo
