/*
 * Runs a menu rope: the first link takes the rope's speed as its body velocity on physics steps,
 * and an axis is halted once it has passed its travel limit. Unlike Rope it subscribes to no
 * gestures, announces nothing and keeps no separate player share; SetSpeed is what moves it.
 * Building goes through the same buildChain and joint functions as Rope, with another style and
 * with heights multiplied by menuScale.
 */
#include "rope/ui_rope.h"

#include "core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widget.h"
#include "rope/chain_build.h"

namespace quillo {

UIRope* UIRopeSegment::rope() const {
    SceneObject* parent = transform().parent();
    return parent ? parent->getComponent<UIRope>() : nullptr;
}

// The box has its sides along the axes: a centre of (10, 4) and a widget of 2 by 6 give (9, 1) to
// (11, 7).
WorldBounds UIRopeSegment::Bounds() const {
    Vec2 centre = transform().position().xy();
    Vec2 size;
    if (auto* widget = sceneObject().getComponent<UiWidget>()) {
        LocalBox box = widget->localBox();
        size = {box.width(), box.height()};
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

void UIRopeSegment::Select() {
    UiSprite* s = Selection.get();
    if (!s) return;
    s->setEnabled(true);
    // Level becomes the alpha of a white highlight, read afresh at each Select.
    s->color = Color{1, 1, 1, Level};
}

void UIRopeSegment::Deselect() {
    if (UiSprite* s = Selection.get()) s->setEnabled(false);
}

float UIRope::measureLinkHeight() const {
    SceneObject* reference = RopeSprite.get();
    auto* widget = reference ? reference->getComponent<UiWidget>() : nullptr;
    if (!widget) return 0;
    return widget->localBox().height() * menuScale(sceneObject());
}

void UIRope::onCreate() { spriteHiehgt = measureLinkHeight(); }

void UIRope::onStart() {
    spriteHiehgt = measureLinkHeight();
    if (!Segments.empty() && Segments.front()) {
        startSegmentInitialPosition = Segments.front()->transform().position().xy();
    } else {
        log().error("Menu rope '" + sceneObject().path() + "' has no links (build it with quillo bake)");
    }
}

void UIRope::onPhysicsStep() {
    if (Segments.empty() || !Segments.front()) return;
    SceneObject& start = Segments.front()->sceneObject();
    auto* body = start.getComponent<RigidBody2D>();
    const Vec2 S = startSegmentInitialPosition;
    auto P = [&start] { return start.transform().position(); };
    auto apply = [&] {
        if (body) body->setVelocity(speed);
    };
    // The sign of the speed is part of the test, so a rope beyond its upper limit is halted going
    // up but can still move down. The halted axis is zeroed in speed itself and stays so until
    // SetSpeed gives a new value; the other axis keeps its speed.
    if (speed.y > 0 && P().y > S.y + MaxYDisplacement) {
        speed = {speed.x, 0};
        apply();
    } else if (speed.y < 0 && P().y < S.y + MinYDisplacement) {
        speed = {speed.x, 0};
        apply();
    }
    if (speed.x > 0 && P().x > S.x + MaxXDisplacement) {
        speed = {0, speed.y};
        apply();
    } else if (speed.x < 0 && P().x < S.x + MinXDisplacement) {
        speed = {0, speed.y};
        apply();
    }
    apply();
}

void UIRope::Select() {
    for (auto& s : Segments)
        if (s) s->Select();
}

void UIRope::Deselect() {
    for (auto& s : Segments)
        if (s) s->Deselect();
}

void UIRope::UpdateSprites() {
    ChainStyle style;
    style.keepLastChild = true;
    style.logLinkCounts = true;
    style.linksTakeRopeLayer = false;
    style.linksTakeMenuScale = true;
    style.startAlwaysKinematic = true;
    buildChain(*this, style);
}

void UIRope::UpdateStartJoint() { rebuildStartJoint(*this); }

// The height is measured anew, so this does not rely on onCreate having filled spriteHiehgt.
void UIRope::UpdateEndJoint() { rebuildEndJoint(*this, measureLinkHeight(), menuScale(sceneObject())); }

}  // namespace quillo
