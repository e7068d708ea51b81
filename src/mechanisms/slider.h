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

    Ref<SceneObject> LeftPart;
    Ref<SceneObject> BodyPart;   // layout only
    Ref<SceneObject> RightPart;
    int BodyPartsCount = 0;      // layout only
    bool IsLeftEndFixed = false; // layout only
    bool IsRightEndFixed = false;
    Ref<Rope> LeftRope;
    Ref<Rope> RightRope;
    float MaxLeftXDisplacement = 0;
    float MaxRightXDisplacement = 0;
    float MovementSpeed = 1;
    SliderStatus Status = SliderStatus::Stationary;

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

    Vec2 initialPos;
    float xSpeed = 1;
    PanReading panReading{kSliderPanThreshold};
};

// What a pan's horizontal movement over one 60 fps frame asks of a slider: +1 right, -1
// left, 0 nothing (0.05 world units each way is too little).
int sliderPanDirection(float dx);

void registerSliderType(Registry& registry);

}  // namespace quillo
