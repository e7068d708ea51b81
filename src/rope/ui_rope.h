// The menu rope: the chain rope's twin inside a menu's UI hierarchy. Its reference link is a
// UI widget, its links are scaled like the menu, and it has no input, status, events or
// sound; at a travel limit it only drops the offending component of its speed.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "platform/render/sprite_renderer.h"
#include "rope/line.h"
#include "core/asset_ref.h"

namespace quillo {

class RigidBody2D;
class UIRope;
struct ChainStyle;

class UIRopeSegment : public Behaviour {
public:
    enum class SegmentType : int32_t { Normal = 0, Start = 1, End = 2 };

    float Level = 0;
    SegmentType Type = SegmentType::Normal;
    Ref<SpriteRenderer> Selection;

    UIRope* rope() const;
    // The link's widget box (in its own local units) centred on the link's world position.
    WorldBounds Bounds() const;

    // Shows the highlight at opacity `Level`.
    void Select();
    void Deselect();
};

class UIRope : public Behaviour {
public:
    using Segment = UIRopeSegment;

    Ref<RigidBody2D> ConnectedOnStart;
    Vec2 ConnectedOnStartAnchor;
    bool ConnectStart = false;
    Vec2 StartAnchor;
    bool Selected = false;
    Ref<RigidBody2D> ConnectedOnEnd;
    Vec2 ConnectedOnEndAnchor;
    bool ConnectEnd = false;
    Vec2 EndAnchor;
    std::vector<Vec3> positions;
    std::vector<Ref<UIRopeSegment>> Segments;
    std::vector<Line> Lines;  // filled by the build; not stored
    float interleavedFactor = 0.1f;
    Ref<SceneObject> RopeSprite;
    std::vector<TemplateRef> ChainParts;
    float StartMass = 1.5f;
    float EndMass = 0.5f;
    float MaxXDisplacement = 0;
    float MaxYDisplacement = 0;
    float MinXDisplacement = 0;
    float MinYDisplacement = 0;
    Vec2 PositiveVelocity;  // declared; the menu rope never reads them
    Vec2 NegativeVelocity;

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

    Vec2 speed;
    float spriteHiehgt = 0;
    Vec2 startSegmentInitialPosition;
};

}  // namespace quillo
