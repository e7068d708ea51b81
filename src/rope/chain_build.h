// The build shared by the game rope and the menu rope: lays links from the link templates
// along the polyline, joins each to the one before with a limited hinge, types the ends,
// grades the masses and pins or frees the start. `ChainStyle` holds what the menu rope does
// differently.
#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "rope/line.h"

namespace quillo {

struct ChainStyle {
    bool keepLastChild = false;        // the menu rope leaves its last earlier child in place
    bool logLinkCounts = false;        // "numberofSegments:" per leg
    bool linksTakeRopeLayer = true;    // else links keep their template's layer
    bool linksTakeMenuScale = false;   // links scaled like the menu, anchors divided by it
    bool startAlwaysKinematic = false; // else only when no body holds the start
};

// The half-open bend limits around a joint: (lower, upper) degrees.
struct JointLimits {
    float lower = -30, upper = 30;
};

// Links on a leg of length L at pitch p: whole pitches only. A hair of tolerance keeps a leg
// drawn as an exact number of pitches from losing its last link to rounding.
int linksOnLeg(float legLength, float pitch);
// Limits of the first link of a leg that follows a leg in direction `previousTheta`.
JointLimits bendLimits(float theta, float previousTheta);
// The y of the local scale of the object's top-most ancestor (the menu's scale).
float menuScale(const SceneObject& object);
Vec3 rootLocalScale(const SceneObject& object);
// Removes every hinge joint on the object at once.
void removeHingeJoints(World& world, SceneObject& object);
void removeChildren(World& world, SceneObject& object, bool keepLast);

template <class R>
void buildChain(R& rope, const ChainStyle& style) {
    using Segment = typename R::Segment;
    using Type = typename Segment::SegmentType;
    World& world = rope.world();
    SceneObject& self = rope.sceneObject();
    Log& log = world.log();
    const std::string where = "Rope '" + self.path() + "': ";

    removeChildren(world, self, style.keepLastChild);
    rope.spriteHiehgt = rope.measureLinkHeight();
    rope.Lines.clear();
    rope.Segments.clear();

    const float H = rope.spriteHiehgt, f = rope.interleavedFactor;
    const float pitch = H * (1 - 2 * f);
    if (rope.positions.size() < 2) return;
    if (rope.ChainParts.empty()) {
        log.error(where + "no link templates in ChainParts; no links made");
        return;
    }
    if (!(pitch > 0) || !std::isfinite(pitch)) {
        log.error(where + "the link pitch is not positive (link height " + std::to_string(H) +
                  ", interleavedFactor " + std::to_string(f) + "); no links made");
        return;
    }
    auto abandon = [&](const std::string& why) {
        log.error(where + why + "; the build stops and leaves no links");
        for (auto& s : rope.Segments)
            if (s) world.destroyImmediate(s->sceneObject());
        rope.Segments.clear();
        rope.Lines.clear();
    };

    const Vec3 origin = self.transform().position();
    const size_t n = rope.positions.size();
    int total = 0, legStart = 0;
    for (size_t i = 1; i < n; ++i) {
        const Vec3 S = rope.positions[i - 1], E = rope.positions[i];
        const float L = std::sqrt((S.x - E.x) * (S.x - E.x) + (S.y - E.y) * (S.y - E.y));
        const float theta = std::atan2(E.y - S.y, E.x - S.x);
        const int k = linksOnLeg(L, pitch);
        if (style.logLinkCounts) log.info("numberofSegments:" + std::to_string(k));
        rope.Lines.push_back(Line{legStart, legStart + k - 1, k, theta, S, E});
        legStart += k;
        for (int j = 0; j < k; ++j) {
            const int m = total + j;
            const std::string& part = rope.ChainParts[static_cast<size_t>(m) % rope.ChainParts.size()].name;
            SceneObject* link = world.instantiate(part, nullptr);
            if (!link) return abandon("link template '" + part + "' cannot be made");
            auto* segment = link->getComponent<Segment>();
            auto* body = link->getComponent<RigidBody2D>();
            if (!segment || !body) {
                world.destroyImmediate(*link);
                return abandon("link template '" + part + "' lacks a link behaviour or a RigidBody2D");
            }
            if (style.linksTakeRopeLayer) link->setLayer(self.layer());
            segment->Deselect();
            segment->Level = static_cast<float>(m) / static_cast<float>(k);
            link->setName("seg_" + std::to_string(i) + "_" + std::to_string(j));
            const float d = (static_cast<float>(j) + 0.5f) * pitch;
            Transform& t = link->transform();
            t.setPosition(origin + Vec3(S.x + d * std::cos(theta), S.y + d * std::sin(theta), 0));
            t.setRotation((theta + std::numbers::pi_v<float> / 2) * kRadToDeg);
            const Vec3 menuLinkScale = rootLocalScale(self);
            if (style.linksTakeMenuScale) t.setLocalScale(menuLinkScale);

            auto& joint = link->addComponent<HingeJoint2D>();
            joint.setUseLimits(true);
            JointLimits limits;
            if (i >= 2 && j == 0) limits = bendLimits(rope.Lines[i - 1].Theta, rope.Lines[i - 2].Theta);
            joint.setLimits(limits.lower, limits.upper);
            const float s = style.linksTakeMenuScale ? menuScale(self) : 1.0f;

            rope.Segments.push_back(Ref<Segment>(segment));
            t.setParent(&self, true);
            if (style.linksTakeMenuScale) {
                Vec2 parentScale = self.transform().lossyScale();
                t.setLocalScale({menuLinkScale.x / parentScale.x, menuLinkScale.y / parentScale.y, menuLinkScale.z});
            }

            auto joinToPrevious = [&](HingeJoint2D& j2) {
                j2.setAnchor({0, (H * 0.5f - H * f) / s});
                j2.setConnectedAnchor({0, (H * f - H * 0.5f) / s});
                j2.setConnectedBody(rope.Segments[static_cast<size_t>(m) - 1]->sceneObject().template getComponent<RigidBody2D>());
            };
            // The first link made is the start segment, wherever it lies.
            if (m == 0) {
                segment->Type = Type::Start;
                if (rope.ConnectStart) {
                    joint.setAnchor(rope.StartAnchor);
                    joint.setConnectedBody(rope.ConnectedOnStart.get());
                    joint.setConnectedAnchor(rope.ConnectedOnStartAnchor);
                    // Thirty degrees each way around the angle it starts at, so that a start
                    // pinned to an unturned body along a sloping leg does not snap.
                    RigidBody2D* holder = rope.ConnectedOnStart.get();
                    float startAngle = t.rotation() - (holder ? holder->transform().rotation() : 0.0f);
                    joint.setLimits(startAngle + limits.lower, startAngle + limits.upper);
                } else {
                    world.destroyImmediate(joint);
                }
            } else if (j == k - 1 && i == n - 1) {
                segment->Type = Type::End;
                joinToPrevious(joint);
                if (rope.ConnectEnd) {
                    auto& pin = link->addComponent<HingeJoint2D>();
                    pin.setConnectedBody(rope.ConnectedOnEnd.get());
                    pin.setConnectedAnchor(rope.ConnectedOnEndAnchor);
                    pin.setAnchor(rope.EndAnchor);
                }
            } else {
                segment->Type = Type::Normal;
                joinToPrevious(joint);
            }
        }
        total += k;
    }

    const float N = static_cast<float>(total);
    for (int m = 0; m < total; ++m) {
        auto* body = rope.Segments[static_cast<size_t>(m)]->sceneObject().template getComponent<RigidBody2D>();
        body->setMass(rope.EndMass + ((N - static_cast<float>(m)) / N) * (rope.StartMass - rope.EndMass));
    }
    if (!rope.Segments.empty() && (style.startAlwaysKinematic || !rope.ConnectedOnStart)) {
        SceneObject& start = rope.Segments.front()->sceneObject();
        start.getComponent<RigidBody2D>()->setBodyType(BodyType2D::Kinematic);
        removeHingeJoints(world, start);
    }
}

// The joints of the start segment made again: only the start attachment, when asked for.
template <class R>
void rebuildStartJoint(R& rope) {
    if (rope.Segments.empty() || !rope.Segments.front()) {
        rope.log().error("Rope '" + rope.sceneObject().path() + "': UpdateStartJoint needs a start segment");
        return;
    }
    SceneObject& start = rope.Segments.front()->sceneObject();
    removeHingeJoints(rope.world(), start);
    if (!rope.ConnectStart) return;
    auto& joint = start.template addComponent<HingeJoint2D>();
    joint.setAnchor(rope.StartAnchor);
    joint.setConnectedBody(rope.ConnectedOnStart.get());
    joint.setConnectedAnchor(rope.ConnectedOnStartAnchor);
}

// The joints of the end segment made again: a link joint without limits, and the end
// attachment when asked for. `s` divides the link-joint anchors (the menu's scale).
template <class R>
void rebuildEndJoint(R& rope, float H, float s) {
    const size_t count = rope.Segments.size();
    if (count < 2 || !rope.Segments[count - 1] || !rope.Segments[count - 2]) {
        rope.log().error("Rope '" + rope.sceneObject().path() + "': UpdateEndJoint needs at least two links");
        return;
    }
    const float f = rope.interleavedFactor;
    SceneObject& end = rope.Segments[count - 1]->sceneObject();
    removeHingeJoints(rope.world(), end);
    auto& joint = end.template addComponent<HingeJoint2D>();
    joint.setAnchor({0, (H * 0.5f - H * f) / s});
    joint.setConnectedAnchor({0, (H * f - H * 0.5f) / s});
    joint.setConnectedBody(rope.Segments[count - 2]->sceneObject().template getComponent<RigidBody2D>());
    if (!rope.ConnectEnd) return;
    auto& pin = end.template addComponent<HingeJoint2D>();
    pin.setConnectedBody(rope.ConnectedOnEnd.get());
    pin.setConnectedAnchor(rope.ConnectedOnEndAnchor);
    pin.setAnchor(rope.EndAnchor);
}

}  // namespace quillo
