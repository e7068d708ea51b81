#include "rope/rope_types.h"

#include "core/registry.h"
#include "core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "rope/game_play_recorder.h"
#include "rope/rope.h"
#include "rope/ui_rope.h"

namespace quillo {

namespace {

// The fields both ropes share, in their declared order up to `positions`.
template <class R>
void chainFieldsHead(TypeBuilder<R>& t) {
    t.field("ConnectedOnStart", &R::ConnectedOnStart)
        .field("ConnectedOnStartAnchor", &R::ConnectedOnStartAnchor)
        .field("ConnectStart", &R::ConnectStart)
        .field("StartAnchor", &R::StartAnchor)
        .field("Selected", &R::Selected)
        .field("ConnectedOnEnd", &R::ConnectedOnEnd)
        .field("ConnectedOnEndAnchor", &R::ConnectedOnEndAnchor)
        .field("ConnectEnd", &R::ConnectEnd)
        .field("EndAnchor", &R::EndAnchor)
        .property("Speed", [](const R& r) { return r.Speed(); }, [](R& r, Vec2 v) { r.SetSpeed(v); })
        .field("positions", &R::positions)
        .field("Segments", &R::Segments)
        .field("interleavedFactor", &R::interleavedFactor)
        .field("RopeSprite", &R::RopeSprite)
        .field("ChainParts", &R::ChainParts)
        .field("StartMass", &R::StartMass)
        .field("EndMass", &R::EndMass);
}

template <class R>
void chainFieldsTail(TypeBuilder<R>& t) {
    t.field("MaxXDisplacement", &R::MaxXDisplacement)
        .field("MaxYDisplacement", &R::MaxYDisplacement)
        .field("MinXDisplacement", &R::MinXDisplacement)
        .field("MinYDisplacement", &R::MinYDisplacement)
        .field("PositiveVelocity", &R::PositiveVelocity)
        .field("NegativeVelocity", &R::NegativeVelocity)
        .op("Select", &R::Select)
        .op("Deselect", &R::Deselect)
        .op("UpdateSprites", &R::UpdateSprites)
        .op("UpdateStartJoint", &R::UpdateStartJoint)
        .op("UpdateEndJoint", &R::UpdateEndJoint);
}

template <class E>
void segmentTypeEnum(Registry& registry, const char* name) {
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
        .field("Level", &RopeSegment::Level)
        .field("Type", &RopeSegment::Type)
        .field("Selection", &RopeSegment::Selection)
        .op("Select", &RopeSegment::Select)
        .op("Deselect", &RopeSegment::Deselect);

    registry.component<UIRopeSegment>("UIRopeSegment")
        .base<Behaviour>()
        .field("Level", &UIRopeSegment::Level)
        .field("Type", &UIRopeSegment::Type)
        .field("Selection", &UIRopeSegment::Selection)
        .op("Select", &UIRopeSegment::Select)
        .op("Deselect", &UIRopeSegment::Deselect);

    auto rope = registry.component<Rope>("Rope").base<Behaviour>();
    rope.field("interactable", &Rope::interactable);
    chainFieldsHead(rope);
    rope.field("_RopeSound", &Rope::_RopeSound).field("Status", &Rope::Status);
    chainFieldsTail(rope);
    rope.op("MoveForward", &Rope::MoveForward)
        .op("MoveBackward", &Rope::MoveBackward)
        .op("Stop", &Rope::Stop)
        .op("OnMoveForward", &Rope::OnMoveForward)
        .op("OnMoveBackward", &Rope::OnMoveBackward)
        .op("OnStopping", &Rope::OnStopping);

    auto menuRope = registry.component<UIRope>("UIRope").base<Behaviour>();
    chainFieldsHead(menuRope);
    chainFieldsTail(menuRope);

    registry.component<GamePlayRecorder>("GamePlayRecorder")
        .base<Behaviour>()
        .op("Play", &GamePlayRecorder::Play)
        .op("Save", &GamePlayRecorder::Save);
}

}  // namespace quillo
