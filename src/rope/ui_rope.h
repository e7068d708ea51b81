// The menu rope: the chain rope's twin inside a menu's UI hierarchy. Its reference link is a
// UI widget, its links are scaled like the menu, and it has no input, status, events or
// sound; at a travel limit it only drops the offending component of its speed.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "platform/render/sprite_renderer.h"  // WorldBounds
#include "platform/ui/sprite.h"
#include "rope/chain_rope.h"

namespace quillo {

class RigidBody2D;
class UIRope;
struct ChainStyle;

class UIRopeSegment : public ChainLink<UIRopeSegment, UiSprite> {
public:
    UIRope* rope() const;
    // The link's widget box (in its own local units) centred on the link's world position.
    WorldBounds Bounds() const;

    // Shows the highlight at opacity `Level`.
    void Select();
    void Deselect();
};

class UIRope : public Behaviour, public ChainRopeFields<UIRopeSegment> {
public:
    using Segment = UIRopeSegment;

    Vec2 Speed() const { return speed; }
    void SetSpeed(Vec2 value) { speed = value; }
    float spriteHeight() const { return spriteHiehgt; }
    Vec2 startPosition() const { return startSegmentInitialPosition; }

    void Select();
    void Deselect();
    void UpdateSprites();
    void UpdateStartJoint();
    void UpdateEndJoint();

    // The reference widget's box height in its own units, times the menu's scale.
    float measureLinkHeight() const;

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    template <class R>
    friend void buildChain(R& rope, const ChainStyle& style);

    Vec2 speed;                        // velocity given to the start segment each physics step, world units per second
    float spriteHiehgt = 0;            // link height measured from RopeSprite, world units
    Vec2 startSegmentInitialPosition;  // the start segment's world position when the scene started
};

}  // namespace quillo
