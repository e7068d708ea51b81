#include "mechanisms/slider.h"

#include <sstream>

#include "core/registry.h"
#include "core/scene_object.h"
#include "core/scene_object.h"
#include "platform/input/gestures.h"
#include "platform/physics/rigid_body.h"
#include "rope/rope.h"

namespace quillo {

namespace {
constexpr float kPanThreshold = 0.05f;  // world units per update

void setBodyVelocity(SceneObject* object, Vec2 v) {
    if (!object) return;
    if (auto* body = object->getComponent<RigidBody2D>()) body->setVelocity(v);
}
}  // namespace

void Slider::onStart() {
    if (auto* pan = sceneObject().getComponent<PanGesture>())
        pan->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { panStateChanged(c); });
    if (auto* tap = sceneObject().getComponent<TapGesture>())
        tap->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { tapStateChanged(c); });
    initialPos = transform().position().xy();
}

void Slider::panStateChanged(const GestureStateChange& change) {
    auto* pan = dynamic_cast<PanGesture*>(&change.gesture);
    if (!pan) return;
    int direction = sliderPanDirection(pan->worldDelta().x);
    if (direction > 0) MoveRight();
    else if (direction < 0) MoveLeft();
}

int sliderPanDirection(float dx) {
    if (dx > kPanThreshold) return 1;
    if (dx < -kPanThreshold) return -1;
    return 0;
}

void Slider::tapStateChanged(const GestureStateChange& change) {
    if (change.state == GestureState::Recognized) Stop();
}

void Slider::setOwnVelocity(Vec2 v) { setBodyVelocity(&sceneObject(), v); }

void Slider::setRopesX(float x) {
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

void Slider::logLeftRopeSpeed(const char* when) {
    std::ostringstream line;
    line << "Slider '" << sceneObject().name() << "' " << when << ": left rope speed ";
    if (Rope* rope = LeftRope.get()) line << "(" << rope->Speed().x << ", " << rope->Speed().y << ")";
    else line << "(no rope)";
    log().info(line.str());
}

void Slider::onFrame() {
    if (transform().position().x - initialPos.x > MaxRightXDisplacement && xSpeed > 0) {
        logLeftRopeSpeed("at its right limit");
        Stop();
        logLeftRopeSpeed("stopped");
    }
    if (initialPos.x - transform().position().x > MaxLeftXDisplacement && xSpeed < 0) {
        Stop();
        logLeftRopeSpeed("stopped at its left limit");
    }
}

void registerSliderType(Registry& registry) {
    registry.enumeration<Slider::SliderStatus>("Slider.SliderStatus",
                                               {{"Stationary", Slider::SliderStatus::Stationary},
                                                {"MovingForward", Slider::SliderStatus::MovingForward},
                                                {"MovingBackward", Slider::SliderStatus::MovingBackward}});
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
