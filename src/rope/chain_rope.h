// What the chain rope and its menu twin share: a link's grading and place in the chain, and
// the rope as its scene sets it (pins, course, link templates, masses, travel limits) beside
// what the build lays and what it holds while running. `Link` is the link kind of the rope.
#pragma once

#include <cstdint>
#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "rope/line.h"

namespace quillo {

class RigidBody2D;
class SceneObject;
class SpriteRenderer;
class UiSprite;

// A link; each rope kind has its own (and its own SegmentType, as the game design nests it).
// `Highlight` is what draws the link's highlight: a world sprite for the game rope, a UI
// sprite for the menu rope, whose links are drawn in the interface's space.
template <class Self, class Highlight>
class ChainLink : public Behaviour {
public:
    enum class SegmentType : int32_t { Normal = 0, Start = 1, End = 2 };

    float Level = 0;                         // grading set by the build: chain index over links on its leg
                                             // (the menu rope shows its highlight at this opacity)
    SegmentType Type = SegmentType::Normal;  // its place in the chain, set by the build
    Ref<Highlight> Selection;                // highlight sprite, shown while the rope is selected
};

template <class Link>
struct ChainRopeFields {
    // --- the rope as its scene sets it -------------------------------------------------------
    Ref<RigidBody2D> ConnectedOnStart;    // body the start segment is pinned to; none: not pinned to a body
    Vec2 ConnectedOnStartAnchor;          // pin point in ConnectedOnStart's own coordinates, world units
    bool ConnectStart = false;            // the start segment gets an attachment joint
    Vec2 StartAnchor;                     // pin point in the start segment's own coordinates, world units
    Ref<RigidBody2D> ConnectedOnEnd;      // body the end segment is pinned to
    Vec2 ConnectedOnEndAnchor;            // pin point in ConnectedOnEnd's own coordinates, world units
    bool ConnectEnd = false;              // the end segment gets an attachment joint
    Vec2 EndAnchor;                       // pin point in the end segment's own coordinates, world units
    std::vector<Vec3> positions;          // the polyline the links are laid along: offsets from the rope, world units
    float interleavedFactor = 0.1f;       // share of a link's height by which it overlaps each neighbour
    Ref<SceneObject> RopeSprite;          // reference link whose drawn size gives the link height
    std::vector<TemplateRef> ChainParts;  // link templates, used in turn by the build
    float StartMass = 1.5f;               // mass of the start segment, kg
    float EndMass = 0.5f;                 // mass the links approach towards the end of the chain, kg
    float MaxXDisplacement = 0;           // how far the start segment may go in +x from where it started, world units
    float MaxYDisplacement = 0;           // the same in +y, world units
    float MinXDisplacement = 0;           // its lowest x, as an offset from where it started, world units
    float MinYDisplacement = 0;           // its lowest y, as an offset from where it started, world units
    Vec2 PositiveVelocity;                // velocity a forward move adds, world units per second (the menu rope: unread)
    Vec2 NegativeVelocity;                // velocity a backward move adds, world units per second (the menu rope: unread)

    // --- laid by the build (stored in built scenes) -------------------------------------------
    std::vector<Ref<Link>> Segments;      // the links in chain order; 0 is the start segment

    // --- live state ------------------------------------------------------------------------------
    std::vector<Line> Lines;              // one per leg of the polyline, filled by the build; not stored
    bool Selected = false;                // declared by the game design; nothing reads or writes it
};

}  // namespace quillo
