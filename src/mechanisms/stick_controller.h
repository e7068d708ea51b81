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

    float rotationAngle = 15;              // tilt of the pivot to the left or right, degrees
    Ref<SceneObject> SceneCamera;          // the camera, which carries a position tween
    Vec2 CameraTweenLeftPos{9, 0};         // camera position for the left side, world units
    Vec2 CameraTweenMiddlePos{10, 0};      // camera position for the middle, world units
    Vec2 CameraTweenRightPos{11, 0};       // camera position for the right side, world units
    std::vector<Vec2> TweenCurve;          // (time, value) keys kept with the camera settings; nothing reads them
    TemplateRef BoxTemplate;               // the box the box routine drops
    float BoxXmin = 8;                     // smallest x of a dropped box, world units
    float BoxXmax = 12;                    // largest x of a dropped box, world units
    float BoxYpos = 7;                     // y of every dropped box, world units
    int32_t minBoxesCount = 1;             // fewest boxes dropped, included
    int32_t maxBoxesCount = 4;             // most boxes dropped, excluded
    float durationBetweenBoxes = 0.5f;     // game seconds between two boxes
    float PixelsPerStep = 100;             // drag length that moves the stick one position, screen pixels
    Ref<AutoSeerController> seerController;  // the velocity belt the stick drives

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
    float totalxDisplacement = 0;  // sideways drag gathered since the last step or the drag's start, screen pixels
    bool reportedNoTween_ = false, boxFault_ = false;
};

}  // namespace quillo
