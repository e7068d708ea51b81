// The gesture recognisers: tap (down and up again soon, nearby), press (a pointer comes
// down), release (the last pointer goes up) and pan (the pointers move), the pan with its
// movement since the previous update in world units and screen pixels. A pan updates at
// most once per frame, whatever the device's motion rate.
#pragma once

#include "platform/input/gesture.h"
#include "platform/input/input_thresholds.h"

namespace quillo {

class TapGesture : public Gesture {
public:
    float maxTime = kTapMaxSeconds;     // real seconds
    float maxDistance = kTapMaxPixels;  // screen pixels

protected:
    void began(const PointerSample& p) override;
    void moved(const PointerSample& p, Vec2 delta) override;
    void ended(const PointerSample& p) override;
    void cancelled(const PointerSample& p) override;

private:
    double firstDown_ = 0;
};

class PressGesture : public Gesture {
protected:
    void began(const PointerSample& p) override;
    void ended(const PointerSample& p) override;
    void cancelled(const PointerSample& p) override;
};

class ReleaseGesture : public Gesture {
protected:
    void ended(const PointerSample& p) override;
    void cancelled(const PointerSample& p) override;
};

class PanGesture;

struct PanEvent {
    PanGesture& gesture;
    Vec3 worldDelta;   // world units, y up, through the camera that shows the object
    Vec2 screenDelta;  // pixels, y down
    float seconds = 1.0f / 60.0f;  // real time the movement took (one frame, or since the touch for Began)
};

class PanGesture : public Gesture {
public:
    float startDistance = kPanStartPixels;  // screen pixels moved before a pan begins

    HandlerList<PanEvent> panned;  // every update that moved: Began and each Changed

    // Movement since the previous update (the previous frame); zero once the pan has ended.
    Vec3 worldDelta() const { return worldDelta_; }
    Vec2 screenDelta() const { return screenDelta_; }
    // The real time that movement took: the frame time, or for Began the time since the
    // first pointer came down (whole frames, at least one).
    float deltaSeconds() const { return deltaSeconds_; }

    void frameDone() override;
    void onActivityChanged(bool active) override;

protected:
    void began(const PointerSample& p) override;
    void moved(const PointerSample& p, Vec2 delta) override;
    void ended(const PointerSample& p) override;
    void cancelled(const PointerSample& p) override;

private:
    void flush();
    void update(Vec2 screenDelta, GestureState state, float seconds);
    float frameSeconds() const;
    Vec2 gathered_;  // movement before the pan began
    Vec2 pending_;   // this frame's movement, reported at the frame's end
    int framesHeld_ = 0;
    Vec3 worldDelta_;
    Vec2 screenDelta_;
    float deltaSeconds_ = 1.0f / 60.0f;
};

}  // namespace quillo
