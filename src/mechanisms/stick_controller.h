// The three-position stick: each sideways drag of `PixelsPerStep` pixels (of the 720-wide
// reference field, whatever the screen) moves it one position; leaning it tilts its pivot (the parent object) and runs a velocity belt toward
// that side. It also offers camera moves between three positions and a routine that drops a
// few boxes, for scene wiring.
#pragma once

#include <cstdint>
#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "mechanisms/box_drop.h"
#include "platform/input/pointer.h"

namespace quillo {

class AutoSeerController;
class SceneObject;

class StickController : public Behaviour, public DragReceiver {
public:
    enum class StickState : int32_t { Left = 0, Normal = 1, Right = 2 };

    float rotationAngle = 15;  // degrees
    Ref<SceneObject> SceneCamera;
    Vec2 CameraTweenLeftPos{9, 0};
    Vec2 CameraTweenMiddlePos{10, 0};
    Vec2 CameraTweenRightPos{11, 0};
    std::vector<Vec2> TweenCurve;  // (time, value) keys kept with the camera settings
    TemplateRef BoxTemplate;
    float BoxXmin = 8;
    float BoxXmax = 12;
    float BoxYpos = 7;
    int32_t minBoxesCount = 1;
    int32_t maxBoxesCount = 4;
    float durationBetweenBoxes = 0.5f;
    float PixelsPerStep = 100;
    Ref<AutoSeerController> seerController;

    StickState State() const { return state; }
    void SetState(StickState value);

    void onStart() override;
    // Drags of the stick's object, in reference-field pixels (x right).
    void OnDragStart();
    void OnDrag(Vec2 delta);
    void onDragStart(Vec2) override { OnDragStart(); }
    // The input layer reports screen pixels.
    void onDrag(Vec2 screenDelta) override;

    void ShakeMiddleToRight() { shake(CameraTweenMiddlePos, CameraTweenRightPos); }
    void ShakeRightToMiddle() { shake(CameraTweenRightPos, CameraTweenMiddlePos); }
    void ShakeMiddleToLeft() { shake(CameraTweenMiddlePos, CameraTweenLeftPos); }
    void ShakeLeftToMiddle() { shake(CameraTweenLeftPos, CameraTweenMiddlePos); }
    void DropBoxes();

    float gatheredPixels() const { return totalxDisplacement; }

private:
    void tiltPivot(float degrees);
    void shake(Vec2 start, Vec2 end);
    Routine GenerateRandomBoxes();

    StickState state = StickState::Normal;
    float totalxDisplacement = 0;
    bool reportedNoTween_ = false, boxFault_ = false;
};

}  // namespace quillo
