// One link of a chain rope: its grading value and place in the chain (set by the build), its
// highlight sprite, and the pan on the link that drives the whole rope.
#pragma once

#include "core/math.h"
#include "platform/input/pan_reading.h"
#include "rope/chain_rope.h"

namespace quillo {

class Rope;
struct GestureStateChange;

// A link's pan must move further than this, in world units over one 60 fps frame.
constexpr float kLinkPanDeadZone = 0.05f;

class RopeSegment : public ChainLink<RopeSegment, SpriteRenderer> {
public:
    // The rope whose child this link is; null when the link stands elsewhere.
    Rope* rope() const;

    void Select();
    void Deselect();

    void onStart() override;

private:
    void RopeSegment_PanStateChanged(const GestureStateChange& change);
    PanReading panReading{kLinkPanDeadZone};
};

// How a drag on a link reads: across the link, towards the rope's start, or towards its end.
enum class LinkDrag { Ignored, Forward, Backward };

// D is the pan's movement (over one 60 fps frame), `linkRotation` the link's world rotation
// in degrees (its local +y points back towards the rope's start); `deadZone` is the length
// it must exceed (compared in double precision with the double 0.05 by default).
LinkDrag classifyLinkDrag(Vec3 movement, float linkRotation, double deadZone = 0.05);

}  // namespace quillo
