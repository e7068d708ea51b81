/*
 * Describes the rope components to the Registry by name, along with the enumerations their fields
 * use. What Rope and UIRope have in common is written once, in chainFieldsHead and
 * chainFieldsTail, and applied to either builder. The names given to op matter beyond this code:
 * GamePlayRecorder looks an operation up by the ActionName of a recorded action, so these strings
 * and the ones Rope puts in its payloads have to agree.
 */
#include "rope/rope_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "rope/game_play_recorder.h"
#include "rope/rope.h"
#include "rope/ui_rope.h"
#include "rope/ui_rope_grip.h"

namespace quillo {

namespace {

// A field a kind inherits from its shared part, named as a field of the kind itself.
template <class Kind, class F, class Shared>
F Kind::*own(F Shared::*member) {
    // A pointer to a base's member converts implicitly to a pointer to a member of the derived
    // class. The step is needed because &Rope::StartMass has the type of the base that declares
    // StartMass, not of Rope. Kind is given by the caller; F and Shared are deduced.
    return member;
}

// The fields both ropes share, in their declared order up to `positions`.
template <class R>
void chainFieldsHead(TypeBuilder<R>& t) {
    t.field("ConnectedOnStart", own<R>(&R::ConnectedOnStart))
        .field("ConnectedOnStartAnchor", own<R>(&R::ConnectedOnStartAnchor))
        .field("ConnectStart", own<R>(&R::ConnectStart))
        .field("StartAnchor", own<R>(&R::StartAnchor))
        .field("Selected", own<R>(&R::Selected))
        .field("ConnectedOnEnd", own<R>(&R::ConnectedOnEnd))
        .field("ConnectedOnEndAnchor", own<R>(&R::ConnectedOnEndAnchor))
        .field("ConnectEnd", own<R>(&R::ConnectEnd))
        .field("EndAnchor", own<R>(&R::EndAnchor))
        .property("Speed", [](const R& r) { return r.Speed(); }, [](R& r, Vec2 v) { r.SetSpeed(v); })
        .field("positions", own<R>(&R::positions))
        .field("Segments", own<R>(&R::Segments))
        .field("interleavedFactor", own<R>(&R::interleavedFactor))
        .field("RopeSprite", own<R>(&R::RopeSprite))
        .field("ChainParts", own<R>(&R::ChainParts))
        .field("StartMass", own<R>(&R::StartMass))
        .field("EndMass", own<R>(&R::EndMass));
}

template <class R>
void chainFieldsTail(TypeBuilder<R>& t) {
    // Limits are offsets from the first link's starting position: with a start at y = 3, a minimum
    // of -1 and a maximum of 2 let it travel between 2 and 5.
    t.field("MaxXDisplacement", own<R>(&R::MaxXDisplacement))
        .field("MaxYDisplacement", own<R>(&R::MaxYDisplacement))
        .field("MinXDisplacement", own<R>(&R::MinXDisplacement))
        .field("MinYDisplacement", own<R>(&R::MinYDisplacement))
        .field("PositiveVelocity", own<R>(&R::PositiveVelocity))
        .field("NegativeVelocity", own<R>(&R::NegativeVelocity))
        .op("Select", &R::Select)
        .op("Deselect", &R::Deselect)
        .op("UpdateSprites", &R::UpdateSprites)
        .op("UpdateStartJoint", &R::UpdateStartJoint)
        .op("UpdateEndJoint", &R::UpdateEndJoint);
}

template <class E>
void segmentTypeEnum(Registry& registry, const char* name) {
    // Both link kinds bring a SegmentType with these three enumerators, so the name tells the two
    // registrations apart.
    registry.enumeration<E>(name, {{"Normal", E::Normal}, {"Start", E::Start}, {"End", E::End}});
}

}  // namespace

void registerRopeTypes(Registry& registry) {
    segmentTypeEnum<RopeSegment::SegmentType>(registry, "RopeSegment.SegmentType");
    segmentTypeEnum<UIRopeSegment::SegmentType>(registry, "UIRopeSegment.SegmentType");
    registry.enumeration<Rope::RopeStatus>("Rope.RopeStatus", {{"Stationary", Rope::RopeStatus::Stationary},
                                                               {"MovingForward", Rope::RopeStatus::MovingForward},
                                                               {"MovingBackward", Rope::RopeStatus::MovingBackward}});

    registry.component<RopeSegment>("RopeSegment")
        .base<Behaviour>()
        .field("Level", own<RopeSegment>(&RopeSegment::Level))
        .field("Type", own<RopeSegment>(&RopeSegment::Type))
        .field("Selection", own<RopeSegment>(&RopeSegment::Selection))
        .op("Select", &RopeSegment::Select)
        .op("Deselect", &RopeSegment::Deselect);

    registry.component<UIRopeSegment>("UIRopeSegment")
        .base<Behaviour>()
        .field("Level", own<UIRopeSegment>(&UIRopeSegment::Level))
        .field("Type", own<UIRopeSegment>(&UIRopeSegment::Type))
        .field("Selection", own<UIRopeSegment>(&UIRopeSegment::Selection))
        .op("Select", &UIRopeSegment::Select)
        .op("Deselect", &UIRopeSegment::Deselect);

    // Kept in a variable because the helpers take the builder by reference. The shared fields come
    // in two halves so that _RopeSound and Status can be registered between them.
    auto rope = registry.component<Rope>("Rope").base<Behaviour>();
    rope.field("interactable", &Rope::interactable);
    chainFieldsHead(rope);
    rope.field("_RopeSound", &Rope::_RopeSound).field("Status", &Rope::Status);
    chainFieldsTail(rope);
    // MoveForward, MoveBackward and Stop are the strings Rope writes into ActionName and playback
    // invokes. They are bound to the methods that announce nothing; bound to the On... methods,
    // playback would announce its moves and the recorder would add them to the queue it is
    // playing.
    rope.op("MoveForward", &Rope::MoveForward)
        .op("MoveBackward", &Rope::MoveBackward)
        .op("Stop", &Rope::Stop)
        .op("OnMoveForward", &Rope::OnMoveForward)
        .op("OnMoveBackward", &Rope::OnMoveBackward)
        .op("OnStopping", &Rope::OnStopping);

    auto menuRope = registry.component<UIRope>("UIRope").base<Behaviour>();
    chainFieldsHead(menuRope);
    chainFieldsTail(menuRope);

    // held and pullTarget get a getter and no setter, so they can be read through the registry but
    // not set.
    registry.component<UIRopeGrip>("UIRopeGrip")
        .base<Behaviour>()
        .field("Ropes", &UIRopeGrip::Ropes)
        .field("pullFrequency", &UIRopeGrip::pullFrequency)
        .field("pullDamping", &UIRopeGrip::pullDamping)
        .field("maxPullAcceleration", &UIRopeGrip::maxPullAcceleration)
        .readOnly("held", [](const UIRopeGrip& g) { return g.held(); })
        .readOnly("pullTarget", [](const UIRopeGrip& g) { return g.pullTarget(); });

    // The recorded list is not registered as a field; Save is what puts it on disk.
    registry.component<GamePlayRecorder>("GamePlayRecorder")
        .base<Behaviour>()
        .op("Play", &GamePlayRecorder::Play)
        .op("Save", &GamePlayRecorder::Save);
}

}  // namespace quillo
