/*
 * Describes the mechanism behaviours to a Registry, pairing text names with C++ types, members and
 * methods. registerMechanismTypes is the way in: it calls one helper per family and then adds the
 * touch ripple itself. The shared bases defined here are registered ahead of the types that name
 * them, and enumerations ahead of the components that use them. The strings are independent of the
 * C++ names, so renaming a member in C++ leaves its registered name as it was.
 */
#include "mechanisms/mechanism_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "mechanisms/auto_seer_controller.h"
#include "mechanisms/conveyor_belt.h"
#include "mechanisms/conveyor_belt_controller.h"
#include "mechanisms/layout_records.h"
#include "mechanisms/menu_box_generator.h"
#include "mechanisms/menu_markers.h"
#include "mechanisms/menu_platform_controller.h"
#include "mechanisms/motor.h"
#include "mechanisms/stick_controller.h"
#include "mechanisms/touch_ripple.h"
#include "platform/render/particle_emitter.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace quillo {

namespace {

// WheelGroup lists the fields and the operation once for both wheel components. Of the fields,
// only RotationSpeed, MaxTorque and joints affect the motors; the others record the layout.
void registerBelts(Registry& registry) {
    registry.abstract<WheelGroup>("WheelGroup")
        .base<Behaviour>()
        .field("MotorRadius", &WheelGroup::MotorRadius)
        .field("StraightPartLength", &WheelGroup::StraightPartLength)
        .field("LeftMargin", &WheelGroup::LeftMargin)
        .field("startAngle", &WheelGroup::startAngle)
        .field("EndAngle", &WheelGroup::EndAngle)
        .field("endRadius", &WheelGroup::endRadius)
        .field("shift", &WheelGroup::shift)
        .field("RotationSpeed", &WheelGroup::RotationSpeed)
        .field("MaxTorque", &WheelGroup::MaxTorque)
        .field("joints", &WheelGroup::joints)
        .op("UpdateMotorsSpeed", &WheelGroup::UpdateMotorsSpeed);
    // The two components add no members, yet the distinction matters: a belt's Parts list holds
    // ConveyorBeltPart references only, so a rotating platform's wheels cannot be put in it and
    // have their speed overwritten by a belt.
    registry.component<ConveyorBeltPart>("ConveyorBeltPart").base<WheelGroup>();
    registry.component<RotatingPlatformMotorGenerator>("RotatingPlatformMotorGenerator").base<WheelGroup>();

    // Writing RotationSpeed or MaxTorque only stores the number; the wheels get it at the next
    // UpdateMotorsSpeed, MoveForward, MoveBackward or Stop. On a belt running backwards, a new
    // RotationSpeed of 150 then reaches each part as -150. AnimationSpeed is applied by the two
    // moves alone. Direction is read-only, since changing it by itself would leave motors and
    // animators at their old setting.
    registry.component<ConveyorBelt>("ConveyorBelt")
        .base<Behaviour>()
        .field("Leftmotor", &ConveyorBelt::Leftmotor)
        .field("Bodypart", &ConveyorBelt::Bodypart)
        .field("Rightmotor", &ConveyorBelt::Rightmotor)
        .field("BodyPartsCount", &ConveyorBelt::BodyPartsCount)
        .field("MaxTorque", &ConveyorBelt::MaxTorque)
        .field("RotationSpeed", &ConveyorBelt::RotationSpeed)
        .field("AnimationSpeed", &ConveyorBelt::AnimationSpeed)
        .field("Parts", &ConveyorBelt::Parts)
        .field("animators", &ConveyorBelt::animators)
        .readOnly("Direction", [](const ConveyorBelt& b) { return b.direction(); })
        .op("MoveForward", &ConveyorBelt::MoveForward)
        .op("MoveBackward", &ConveyorBelt::MoveBackward)
        .op("Stop", &ConveyorBelt::Stop)
        .op("UpdateMotorsSpeed", &ConveyorBelt::UpdateMotorsSpeed);

    // Has operations but no fields, so there is nothing to set on it from content.
    registry.component<Motor>("Motor").base<Behaviour>().op("Rotate", &Motor::Rotate).op("Stop", &Motor::Stop);

    using StartState = ConveyorBeltController::ConveyorBeltStartState;
    registry.enumeration<StartState>("ConveyorBeltController.ConveyorBeltStartState",
                                     {{"Steady", StartState::Steady},
                                      {"Forward", StartState::Forward},
                                      {"Backward", StartState::Backward}});
    // StartState is read once, in onStart; changing it afterwards does not move or stop the belt.
    registry.component<ConveyorBeltController>("ConveyorBeltController")
        .base<Behaviour>()
        .field("StartState", &ConveyorBeltController::StartState);

    // Repeats four field names of ConveyorBelt, but the two types share only Behaviour as a base.
    // These records offer no operations.
    registry.abstract<BeltLayout>("BeltLayout")
        .base<Behaviour>()
        .field("Leftmotor", &BeltLayout::Leftmotor)
        .field("Bodypart", &BeltLayout::Bodypart)
        .field("Rightmotor", &BeltLayout::Rightmotor)
        .field("BodyPartsCount", &BeltLayout::BodyPartsCount);
    registry.component<Platform>("Platform").base<BeltLayout>();
    registry.component<AutoSeer>("AutoSeer").base<BeltLayout>();
    // currentSpeed is private with just a getter, so it can be read here but not set. It starts at
    // 100 on its own and does not follow Speed.
    registry.component<RotatingSeer>("RotatingSeer")
        .base<BeltLayout>()
        .field("motorRadius", &RotatingSeer::motorRadius)
        .field("motorsNumber", &RotatingSeer::motorsNumber)
        .field("Speed", &RotatingSeer::Speed)
        .readOnly("currentSpeed", [](const RotatingSeer& s) { return s.currentSpeed(); });
}

void registerVelocityBelt(Registry& registry) {
    using Status = AutoSeerController::AutoSeerStartState;
    registry.enumeration<Status>("AutoSeerController.AutoSeerStartState",
                                 {{"Steady", Status::Steady}, {"Forward", Status::Forward}, {"Backward", Status::Backward}});
    // With Status at Forward or Backward, onStart replaces the stored Direction by -1 or 1. A
    // stored Direction survives only with Steady, where it decides which way a first Move or
    // ToggleSweepState runs. UpdateSweepStateReversed takes the opposite of the wanted state: true
    // stops the belt, false runs it. The contactObjects getter returns by value, so a reader gets
    // a copy of the list and cannot alter the belt's own.
    registry.component<AutoSeerController>("AutoSeerController")
        .base<Behaviour>()
        .field("Speed", &AutoSeerController::Speed)
        .field("Direction", &AutoSeerController::Direction)
        .field("Status", &AutoSeerController::Status)
        // Run-time state, dumped but not stored.
        .readOnly("AnimationSpeed", [](const AutoSeerController& c) { return c.animationSpeed(); })
        .readOnly("sweep", [](const AutoSeerController& c) { return c.sweeping(); })
        .readOnly("contactObjects", [](const AutoSeerController& c) { return c.carried(); })
        .op("Move", &AutoSeerController::Move)
        .op("MoveForward", &AutoSeerController::MoveForward)
        .op("MoveBackward", &AutoSeerController::MoveBackward)
        .op("Stop", &AutoSeerController::Stop)
        .op("ToggleSweepState", &AutoSeerController::ToggleSweepState)
        .op("UpdateSweepStateReversed", &AutoSeerController::UpdateSweepStateReversed);
}

void registerStick(Registry& registry) {
    using State = StickController::StickState;
    registry.enumeration<State>("StickController.StickState",
                                {{"Left", State::Left}, {"Normal", State::Normal}, {"Right", State::Right}});
    // State is a property, not a field: writing it calls SetState instead of storing into a
    // member. Two registered names differ from the C++ ones: totalxDisplacement reads
    // gatheredPixels, and GenerateRandomBoxes runs DropBoxes. A search for either string will not
    // lead to the method's definition, so keep both names in mind when changing them.
    registry.component<StickController>("StickController")
        .base<Behaviour>()
        .field("rotationAngle", &StickController::rotationAngle)
        .field("SceneCamera", &StickController::SceneCamera)
        .field("CameraTweenLeftPos", &StickController::CameraTweenLeftPos)
        .field("CameraTweenMiddlePos", &StickController::CameraTweenMiddlePos)
        .field("CameraTweenRightPos", &StickController::CameraTweenRightPos)
        .field("TweenCurve", &StickController::TweenCurve)
        .field("BoxTemplate", &StickController::BoxTemplate)
        .field("BoxXmin", &StickController::BoxXmin)
        .field("BoxXmax", &StickController::BoxXmax)
        .field("BoxYpos", &StickController::BoxYpos)
        .field("minBoxesCount", &StickController::minBoxesCount)
        .field("maxBoxesCount", &StickController::maxBoxesCount)
        .field("durationBetweenBoxes", &StickController::durationBetweenBoxes)
        .field("PixelsPerStep", &StickController::PixelsPerStep)
        .field("seerController", &StickController::seerController)
        .property("State", [](const StickController& s) { return s.State(); },
                  [](StickController& s, State v) { s.SetState(v); })
        .readOnly("totalxDisplacement", [](const StickController& s) { return s.gatheredPixels(); })
        .op("OnDragStart", &StickController::OnDragStart)
        .op("OnDrag", &StickController::OnDrag)
        // Offered to scene wiring: nothing of the stick's own input starts them.
        .op("ShakeMiddleToRight", &StickController::ShakeMiddleToRight)
        .op("ShakeRightToMiddle", &StickController::ShakeRightToMiddle)
        .op("ShakeMiddleToLeft", &StickController::ShakeMiddleToLeft)
        .op("ShakeLeftToMiddle", &StickController::ShakeLeftToMiddle)
        .op("GenerateRandomBoxes", &StickController::DropBoxes);
}

void registerMenuToys(Registry& registry) {
    // The sweep state and the touched objects can only be read; from outside, sweeping is changed
    // through the three operations.
    registry.component<MainMenuPlatformController>("MainMenuPlatformController")
        .base<Behaviour>()
        .readOnly("sweep", [](const MainMenuPlatformController& p) { return p.sweeping(); })
        .readOnly("contactObjects", [](const MainMenuPlatformController& p) { return p.touching(); })
        .op("ToggleSweepState", &MainMenuPlatformController::ToggleSweepState)
        .op("BeginSweep", &MainMenuPlatformController::BeginSweep)
        .op("EndSweep", &MainMenuPlatformController::EndSweep);
    // Its fields are the box settings, and GenerateBoxes is its one operation.
    registry.component<MainMenuBoxGenerator>("MainMenuBoxGenerator")
        .base<Behaviour>()
        .field("BoxYpos", &MainMenuBoxGenerator::BoxYpos)
        .field("BoxXmin", &MainMenuBoxGenerator::BoxXmin)
        .field("BoxXmax", &MainMenuBoxGenerator::BoxXmax)
        .field("minBoxesCount", &MainMenuBoxGenerator::minBoxesCount)
        .field("maxBoxesCount", &MainMenuBoxGenerator::maxBoxesCount)
        .field("durationBetweenBoxes", &MainMenuBoxGenerator::durationBetweenBoxes)
        .field("BoxTemplate", &MainMenuBoxGenerator::BoxTemplate)
        .op("GenerateBoxes", &MainMenuBoxGenerator::GenerateBoxes);
    registry.component<RigidBodyObject>("RigidBodyObject").base<Behaviour>().op("Clicked", &RigidBodyObject::Clicked);
    // No fields or operations: registration makes only the name and the base known.
    registry.component<MovableTip>("MovableTip").base<Behaviour>();
}

}  // namespace

// A new mechanism type has to be added here or in one of the helpers called here, as each type is
// listed by hand.
void registerMechanismTypes(Registry& registry) {
    registerBelts(registry);
    registerVelocityBelt(registry);
    registerStick(registry);
    registerMenuToys(registry);
    // Ripple, Refusal and NoSound can be set, while ripples and refusals are read through getters.
    // The names in each pair differ by more than case, so the settings and the readings stay apart
    // in the registry.
    registry.component<TouchRipple>("TouchRipple")
        .base<Behaviour>()
        .field("Ripple", &TouchRipple::Ripple)
        .field("Refusal", &TouchRipple::Refusal)
        .field("NoSound", &TouchRipple::NoSound)
        .readOnly("ripples", [](const TouchRipple& t) { return t.ripples(); })
        .readOnly("refusals", [](const TouchRipple& t) { return t.refusals(); });
}

}  // namespace quillo
