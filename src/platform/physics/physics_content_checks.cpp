// The values the physics components refuse on load: everything they hand to Box2D must be
// something Box2D takes without stopping the game (its assertions are on in every build).
#include <box2d/box2d.h>

#include "core/scene_object.h"
#include "core/world_limits.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

namespace {

// Formats with %g so that messages read 0.5 where std::to_string would give 0.500000.
std::string text(float value) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", static_cast<double>(value));
    return out;
}

// The comparison is negated so that NaN, which fails every comparison, is reported too. Zero
// passes here, unlike in positiveSize.
void atLeastZero(std::vector<FieldFault>& faults, const char* field, float value) {
    if (!(value >= 0) || !withinLimit(value, kMaxSize))
        faults.push_back({field, "must be 0 or more (and at most " + text(kMaxSize) + "), not " + text(value)});
}

// Both axes are tested together, so a vector adds at most one fault even if x and y are both out
// of range.
void withinSize(std::vector<FieldFault>& faults, const std::string& field, Vec2 v) {
    if (!withinLimit(v.x, kMaxSize) || !withinLimit(v.y, kMaxSize))
        faults.push_back({field, "must lie within " + text(kMaxSize) + " units, not [" + text(v.x) + ", " + text(v.y) + "]"});
}

// Checks the unscaled value only. A size of 0.001 passes here, and it is makeShapes, which knows
// the scale, that refuses it as too small to build.
void positiveSize(std::vector<FieldFault>& faults, const char* field, float value) {
    if (!(value > 0) || !withinLimit(value, kMaxSize))
        faults.push_back({field, "must be above 0 (and at most " + text(kMaxSize) + "), not " + text(value)});
}

// Too few points give a single fault and end the check. Otherwise each point out of range adds its
// own fault, all under "points" and told apart by the coordinates in the message.
void checkPoints(std::vector<FieldFault>& faults, const std::vector<Vec2>& list, size_t fewest, const char* what) {
    if (list.size() < fewest) {
        faults.push_back({"points", std::string(what) + " needs at least " + std::to_string(fewest) + " points"});
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) withinSize(faults, "points", list[i]);
}

}  // namespace

void RigidBody2D::checkContent(std::vector<FieldFault>& faults) const {
    if (!(mass_ > 0) || !withinLimit(mass_, kMaxSize))
        faults.push_back({"mass", "must be above 0 (and at most " + text(kMaxSize) + "), not " + text(mass_)});
    atLeastZero(faults, "linearDamping", linearDamping_);
    atLeastZero(faults, "angularDamping", angularDamping_);
    if (!withinLimit(gravityScale_, kMaxScale)) faults.push_back({"gravityScale", "must lie within " + text(kMaxScale)});
}

// Checks the settings that all colliders share, then lets the concrete collider add its own
// through the virtual checkShape. Faults pile up, so one load can report several fields at once.
void Collider2D::checkContent(std::vector<FieldFault>& faults) const {
    atLeastZero(faults, "friction", friction_);
    atLeastZero(faults, "bounciness", bounciness_);
    atLeastZero(faults, "density", density_);
    withinSize(faults, "offset", offset);
    checkShape(faults);
}

// A trial build: the shapes go into a local list that is dropped on return, and only the reason
// for failure is kept. The frame uses the collider's own position and rotation as the body's, so
// no body has to exist yet.
std::string Collider2D::shapeFault() const {
    const Transform& t = transform();
    ShapeFrame frame{t, t.position().xy(), t.rotation()};
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::string error = makeShapes(frame, shapes);
    // Covers a build that reports no error but yields nothing, so that an empty result always
    // means at least one shape was made.
    if (error.empty() && shapes.empty()) error = "no shape can be made of it";
    return error;
}

// Width and height are checked separately under the same field name, so a 0 x 0 box reports "size"
// twice.
void BoxCollider2D::checkShape(std::vector<FieldFault>& faults) const {
    positiveSize(faults, "size", size.x);
    positiveSize(faults, "size", size.y);
}

void CircleCollider2D::checkShape(std::vector<FieldFault>& faults) const { positiveSize(faults, "radius", radius); }

// Three points are the fewest that enclose an area, the same minimum containsLocal asks for.
void PolygonCollider2D::checkShape(std::vector<FieldFault>& faults) const { checkPoints(faults, points, 3, "an outline"); }

void EdgeCollider2D::checkShape(std::vector<FieldFault>& faults) const { checkPoints(faults, points, 2, "an edge"); }

void HingeJoint2D::checkContent(std::vector<FieldFault>& faults) const {
    const RigidBody2D* own = sceneObject().getComponent<RigidBody2D>();
    // The first test matters when nothing is connected and the object has no body: both pointers
    // would then be null and compare equal, though a joint to the fixed world is allowed.
    if (connectedBody_ && connectedBody_.get() == own)
        faults.push_back({"connectedBody", "is the joint's own body: a joint needs two different bodies"});
    withinSize(faults, "anchor", anchor_);
    // Without a connected body this anchor is a world position, so it gets the coordinate limit
    // and not the size limit used for the own anchor.
    if (!withinLimit(connectedAnchor_.x, kMaxCoordinate) || !withinLimit(connectedAnchor_.y, kMaxCoordinate))
        faults.push_back({"connectedAnchor", "must lie within " + text(kMaxCoordinate) + " units"});
    // A lower angle above the upper one isn't a fault, because apply() sorts the two: 30 and -10
    // become the range -10 to 30.
    if (!withinLimit(lowerAngle_, kMaxDegrees)) faults.push_back({"lowerAngle", "must lie within " + text(kMaxDegrees) + " degrees"});
    if (!withinLimit(upperAngle_, kMaxDegrees)) faults.push_back({"upperAngle", "must lie within " + text(kMaxDegrees) + " degrees"});
    if (!withinLimit(motorSpeed_, kMaxDegrees)) faults.push_back({"motorSpeed", "must lie within " + text(kMaxDegrees) + " degrees per second"});
    // Torque has a limit of its own, 1e9, and zero is accepted. The negated comparison also
    // catches NaN.
    if (!(maxMotorTorque_ >= 0) || !withinLimit(maxMotorTorque_, 1e9f))
        faults.push_back({"maxMotorTorque", "must be 0 or more (and at most 1e9), not " + text(maxMotorTorque_)});
}

}  // namespace quillo
