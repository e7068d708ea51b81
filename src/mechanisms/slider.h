// A player-driven carriage on a horizontal track between two limits measured from where it
// starts, dragging the two ropes attached to it along at its own horizontal speed.
#pragma once

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "platform/input/pan_reading.h"

namespace quillo {

class Registry;
class Rope;
struct GestureStateChange;

constexpr float kSliderPanThreshold = 0.05f;  // world units in x per 60 fps frame

class Slider : public Behaviour {
public:
    enum class SliderStatus : int32_t { Stationary = 0, MovingForward = 1, MovingBackward = 2 };

    Ref<SceneObject> LeftPart;          // the left end piece, with a rigid body
    Ref<SceneObject> BodyPart;          // layout only
    Ref<SceneObject> RightPart;         // the right end piece, with a rigid body
    int BodyPartsCount = 0;             // layout only
    bool IsLeftEndFixed = false;        // layout only
    bool IsRightEndFixed = false;       // layout only
    Ref<Rope> LeftRope;                 // rope attached on the left
    Ref<Rope> RightRope;                // rope attached on the right
    float MaxLeftXDisplacement = 0;     // how far it may travel left of where it started, world units
    float MaxRightXDisplacement = 0;    // how far it may travel right of where it started, world units
    float MovementSpeed = 1;            // its speed while moving, world units per second
    SliderStatus Status = SliderStatus::Stationary;  // how it is moving

    float currentSpeed() const { return xSpeed; }
    Vec2 startPosition() const { return initialPos; }

    void MoveRight();
    void MoveLeft();
    void Stop();

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void panStateChanged(const GestureStateChange& change);
    void tapStateChanged(const GestureStateChange& change);
    void setOwnVelocity(Vec2 v);
    void setRopesX(float x);
    void logLeftRopeSpeed(const char* when);
    void stopAtRightLimit();
    void stopAtLeftLimit();

    Vec2 initialPos;   // world position when the scene started
    float xSpeed = 1;  // signed horizontal speed now: +MovementSpeed, -MovementSpeed or 0
    PanReading panReading{kSliderPanThreshold};
};

// What a pan's horizontal movement over one 60 fps frame asks of a slider: +1 right, -1
// left, 0 nothing (0.05 world units each way is too little).
int sliderPanDirection(float dx);

void registerSliderType(Registry& registry);

}  // namespace quillo
