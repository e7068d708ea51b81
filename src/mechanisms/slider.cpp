/*
 * Turns pans, taps and scene calls into a constant horizontal velocity, and keeps the slider
 * between its two limits. MoveRight, MoveLeft and Stop are the only places that change xSpeed and
 * Status, and they pass the speed on to the body and the ropes. Each physics step then compares
 * the distance left with the distance about to be covered, and shortens the last step so that it
 * ends on the limit. The frame check stops a slider that is found beyond a limit all the same.
 * Both rely on the start position taken in onStart.
 */
#include "mechanisms/slider.h"

#include <cmath>
#include <sstream>

#include "core/scene_object.h"
#include "core/type_builder.h"
#include "core/world.h"
#include "platform/input/gestures.h"
#include "platform/physics/rigid_body.h"
#include "rope/rope.h"

namespace quillo {

namespace {

// Nearer a limit than this counts as on it (the landing step leaves rounding behind).
constexpr float kLimitSlack = 1e-4f;

void setBodyVelocity(SceneObject* object, Vec2 v) {
    if (!object) return;
    if (auto* body = object->getComponent<RigidBody2D>()) body->setVelocity(v);
}
}  // namespace

void Slider::onStart() {
    if (auto* pan = sceneObject().getComponent<PanGesture>())
        pan->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { panStateChanged(c); });
    // Either gesture may be absent; the slider then simply lacks that control, and scene wiring
    // can still move it.
    if (auto* tap = sceneObject().getComponent<TapGesture>())
        tap->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { tapStateChanged(c); });
    initialPos = transform().position().xy();
}

void Slider::panStateChanged(const GestureStateChange& change) {
    auto* pan = dynamic_cast<PanGesture*>(&change.gesture);
    if (!pan) return;
    int direction = panReading.command(*pan, sidewaysCommand);
    // Zero changes nothing, so a slider set moving runs on after the pan until a tap, a limit or
    // another command.
    if (direction > 0) MoveRight();
    else if (direction < 0) MoveLeft();
}

// Uses the same function and threshold as the pan handler, so both judge a movement alike.
int sliderPanDirection(float dx) { return sidewaysCommand(Vec3(dx, 0, 0), kSliderPanThreshold); }

void Slider::tapStateChanged(const GestureStateChange& change) {
    if (change.state == GestureState::Recognized) Stop();
}

void Slider::setOwnVelocity(Vec2 v) { setBodyVelocity(&sceneObject(), v); }

void Slider::setRopesX(float x) {
    // Only x is replaced: each rope keeps its own vertical speed, and a side without a rope is
    // skipped.
    for (Rope* rope : {LeftRope.get(), RightRope.get()})
        if (rope) rope->SetSpeed({x, rope->Speed().y});
}

void Slider::MoveRight() {
    xSpeed = MovementSpeed;
    Status = SliderStatus::MovingForward;
    setOwnVelocity({xSpeed, 0});
    setBodyVelocity(LeftPart.get(), {xSpeed, 0});
    setBodyVelocity(RightPart.get(), {xSpeed, 0});
    setRopesX(xSpeed);
}

void Slider::MoveLeft() {
    Status = SliderStatus::MovingBackward;
    xSpeed = -MovementSpeed;
    setOwnVelocity({xSpeed, 0});
    setRopesX(xSpeed);
}

void Slider::Stop() {
    xSpeed = 0;
    Status = SliderStatus::Stationary;
    setOwnVelocity({0, 0});
    setRopesX(0);
}

void Slider::onPhysicsStep() {
    // A step that would carry the slider past a limit lands it on the limit and stops it
    // there, so no pan, however long, and no frame, however slow, takes it off its track.
    float x = transform().position().x;
    // Distance left to the limit ahead. Started at x 2 with 3 allowed to the right, a slider at
    // 4.99 has 5 - 4.99 = 0.01 left; past the limit the value is negative.
    float room = xSpeed > 0 ? initialPos.x + MaxRightXDisplacement - x : x - (initialPos.x - MaxLeftXDisplacement);
    if (xSpeed == 0 || std::fabs(xSpeed) * kPhysicsStep <= room) return;
    // Already on the limit or past it: there is nothing left to cover, so a further push in that
    // direction ends here.
    if (room <= kLimitSlack) {
        if (xSpeed > 0) stopAtRightLimit();
        else stopAtLeftLimit();
        return;
    }
    // The speed that covers exactly the room left in one step: with 0.01 left and a step of, say,
    // 0.02 s, it is 0.5 instead of 1. xSpeed keeps its full value, so the next step still sees a
    // moving slider, finds no room and stops it.
    float landing = (xSpeed > 0 ? room : -room) / kPhysicsStep;
    setOwnVelocity({landing, 0});
    if (xSpeed > 0) {  // only MoveRight drives the end pieces
        setBodyVelocity(LeftPart.get(), {landing, 0});
        setBodyVelocity(RightPart.get(), {landing, 0});
    }
    setRopesX(landing);
}

void Slider::logLeftRopeSpeed(const char* when) {
    std::ostringstream line;
    line << "Slider '" << sceneObject().name() << "' " << when << ": left rope speed ";
    if (Rope* rope = LeftRope.get()) line << "(" << rope->Speed().x << ", " << rope->Speed().y << ")";
    else line << "(no rope)";
    log().info(line.str());
}

void Slider::stopAtRightLimit() {
    // Logged before Stop, which sets the rope's x speed to 0; the second line shows the result.
    logLeftRopeSpeed("at its right limit");
    Stop();
    logLeftRopeSpeed("stopped");
}

void Slider::stopAtLeftLimit() {
    Stop();
    logLeftRopeSpeed("stopped at its left limit");
}

void Slider::onFrame() {
    // The sign of xSpeed is tested too, so a slider beyond a limit but heading back is left to
    // return.
    if (transform().position().x - initialPos.x > MaxRightXDisplacement && xSpeed > 0) stopAtRightLimit();
    if (initialPos.x - transform().position().x > MaxLeftXDisplacement && xSpeed < 0) stopAtLeftLimit();
}

void registerSliderType(Registry& registry) {
    registry.enumeration<Slider::SliderStatus>("Slider.SliderStatus",
                                               {{"Stationary", Slider::SliderStatus::Stationary},
                                                {"MovingForward", Slider::SliderStatus::MovingForward},
                                                {"MovingBackward", Slider::SliderStatus::MovingBackward}});
    // The start position and current speed are not registered; the slider sets both itself.
    registry.component<Slider>("Slider")
        .base<Behaviour>()
        .field("LeftPart", &Slider::LeftPart)
        .field("BodyPart", &Slider::BodyPart)
        .field("RightPart", &Slider::RightPart)
        .field("BodyPartsCount", &Slider::BodyPartsCount)
        .field("IsLeftEndFixed", &Slider::IsLeftEndFixed)
        .field("IsRightEndFixed", &Slider::IsRightEndFixed)
        .field("LeftRope", &Slider::LeftRope)
        .field("RightRope", &Slider::RightRope)
        .field("MaxLeftXDisplacement", &Slider::MaxLeftXDisplacement)
        .field("MaxRightXDisplacement", &Slider::MaxRightXDisplacement)
        .field("MovementSpeed", &Slider::MovementSpeed)
        .field("Status", &Slider::Status)
        .op("MoveRight", &Slider::MoveRight)
        .op("MoveLeft", &Slider::MoveLeft)
        .op("Stop", &Slider::Stop);
}

}  // namespace quillo
