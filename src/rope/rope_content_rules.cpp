/*
 * Checks the ropes of a loaded scene and appends a ContentFault for what breaks a rule, then goes
 * on to the next item, so one run can report many faults. addRopeContentRules names the checks and
 * hands them to ContentRules. The checks for links, templates and joint limits are run for both
 * Rope and UIRope; those for gestures, scale and masses look at Rope alone. A fault carries the
 * scene's source file, an object path, a field name and a message.
 */
#include "rope/rope_content_rules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "core/content.h"
#include "core/content_rules.h"
#include "core/world.h"
#include "platform/input/gestures.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "rope/rope.h"
#include "rope/ui_rope.h"

namespace quillo {

namespace {

constexpr float kAngleTolerance = 0.01f;  // degrees

std::string sceneFileOf(World& world) { return world.content().sourceFile(world.sceneName()).string(); }

template <class R>
void checkLinks(World& world, const char* kind, std::vector<ContentFault>& faults) {
    for (R* rope : world.findAll<R>(true)) {
        const std::string path = rope->sceneObject().path();
        if (rope->Segments.empty())
            faults.push_back({sceneFileOf(world), path, std::string(kind) + ".Segments",
                              "the rope has no links (its build made none, or the scene was not baked)"});
        for (size_t i = 0; i < rope->Segments.size(); ++i) {
            auto* link = rope->Segments[i].get();
            if (!link) {
                faults.push_back({sceneFileOf(world), path, std::string(kind) + ".Segments",
                                  "item " + std::to_string(i) + " refers to no link"});
            } else if (link->transform().parent() != &rope->sceneObject()) {
                // RopeSegment::rope and UIRopeSegment::rope look at the direct parent alone, so a
                // link nested one level deeper could not find its rope.
                faults.push_back({sceneFileOf(world), path, std::string(kind) + ".Segments",
                                  "item " + std::to_string(i) + " ('" + link->sceneObject().path() +
                                      "') is not a child of the rope"});
            }
        }
    }
}

template <class R>
void checkTemplates(World& world, const char* kind, std::vector<ContentFault>& faults) {
    // An empty name is caught by the first test and no file is looked for. Faults are given per
    // entry, so a missing template used twice is reported twice.
    for (R* rope : world.findAll<R>(true))
        for (auto& part : rope->ChainParts)
            if (part.empty() || !std::filesystem::exists(world.content().templateFile(part.name)))
                faults.push_back({sceneFileOf(world), rope->sceneObject().path(), std::string(kind) + ".ChainParts",
                                  "no object template named '" + part.name + "'"});
}

template <class R>
void checkJointLimits(World& world, std::vector<ContentFault>& faults) {
    for (R* rope : world.findAll<R>(true)) {
        for (auto& link : rope->Segments) {
            if (!link) continue;
            // The link's type depends on R, so the template keyword is needed for the angle
            // brackets to be read as arguments.
            for (auto* joint : link->sceneObject().template getComponents<HingeJoint2D>()) {
                if (!joint->useLimits()) continue;
                float own = link->transform().rotation();
                RigidBody2D* other = joint->connectedBody();
                // The link's rotation relative to the connected body, or its own world rotation
                // when there is none. A link at 50 degrees joined to a body at 10 gives 40, which
                // limits of -30 to 30 reject.
                float angle = own - (other ? other->transform().rotation() : 0.0f);
                // Sorted so that limits stored as 30 and -30 mean the same range as -30 and 30.
                float lower = std::min(joint->lowerAngle(), joint->upperAngle());
                float upper = std::max(joint->lowerAngle(), joint->upperAngle());
                if (angle >= lower - kAngleTolerance && angle <= upper + kAngleTolerance) continue;
                std::ostringstream message;
                message << "the joint starts at " << angle << " degrees, outside its limits " << lower << " to "
                        << upper;
                faults.push_back({sceneFileOf(world), link->sceneObject().path(),
                                  angle < lower ? "HingeJoint2D.lowerAngle" : "HingeJoint2D.upperAngle",
                                  message.str()});
            }
        }
    }
}

// A press selects and stops the rope and a release deselects it, so both gestures are required. A
// TapGesture is not asked for, matching Rope::onStart, which does without it.
void checkGestures(World& world, std::vector<ContentFault>& faults) {
    for (Rope* rope : world.findAll<Rope>(true)) {
        if (!rope->interactable) continue;
        SceneObject& o = rope->sceneObject();
        for (auto [present, name] : {std::pair{o.getComponent<PressGesture>() != nullptr, "PressGesture"},
                                     std::pair{o.getComponent<ReleaseGesture>() != nullptr, "ReleaseGesture"}})
            if (!present)
                faults.push_back({sceneFileOf(world), o.path(), "Rope.interactable",
                                  std::string("an interactable rope needs a ") + name + " on its object"});
    }
}

// Links inherit the scale of the rope and its parents while their joints are laid out in
// world units, so a scaled chain stretches apart at the first step.
void checkUnscaled(World& world, std::vector<ContentFault>& faults) {
    for (Rope* rope : world.findAll<Rope>(true)) {
        Vec2 scale = rope->transform().lossyScale();
        // A scale of 1.00005 passes; 1.001, or a mirrored -1, is a fault.
        if (std::fabs(scale.x - 1) < 1e-4f && std::fabs(scale.y - 1) < 1e-4f) continue;
        std::ostringstream message;
        message << "the rope is scaled (" << scale.x << ", " << scale.y
                << ") by its own or a parent's scale: its links would stretch apart at the first step; place it unscaled";
        faults.push_back({sceneFileOf(world), rope->sceneObject().path(), "scale", message.str()});
    }
}

void checkMasses(World& world, std::vector<ContentFault>& faults) {
    for (Rope* rope : world.findAll<Rope>(true)) {
        const std::string path = rope->sceneObject().path();
        // The negated comparison makes NaN fail along with 0 and negative values.
        for (auto [value, field] : {std::pair{rope->StartMass, "Rope.StartMass"}, std::pair{rope->EndMass, "Rope.EndMass"}})
            if (!(value > 0))
                faults.push_back({sceneFileOf(world), path, field,
                                  "a link mass must be above 0, got " + std::to_string(value)});
        for (auto& link : rope->Segments) {
            // The bodies on the links are checked as well as the two fields, because they carry
            // masses of their own. An empty slot or a link without a body is skipped here.
            RigidBody2D* body = link ? link->sceneObject().getComponent<RigidBody2D>() : nullptr;
            if (body && !(body->mass() > 0))
                faults.push_back({sceneFileOf(world), link->sceneObject().path(), "RigidBody2D.mass",
                                  "a link mass must be above 0, got " + std::to_string(body->mass())});
        }
    }
}

}  // namespace

// Checks that already take the world and the fault list are passed as they are; the templated ones
// are wrapped so that one rule covers both rope types.
void addRopeContentRules(ContentRules& rules) {
    rules.add("ropes have their links", [](World& world, std::vector<ContentFault>& faults) {
        checkLinks<Rope>(world, "Rope", faults);
        checkLinks<UIRope>(world, "UIRope", faults);
    });
    rules.add("rope link templates exist", [](World& world, std::vector<ContentFault>& faults) {
        checkTemplates<Rope>(world, "Rope", faults);
        checkTemplates<UIRope>(world, "UIRope", faults);
    });
    rules.add("rope joints start inside their limits", [](World& world, std::vector<ContentFault>& faults) {
        checkJointLimits<Rope>(world, faults);
        checkJointLimits<UIRope>(world, faults);
    });
    rules.add("interactable ropes have press and release gestures", checkGestures);
    rules.add("ropes are not scaled", checkUnscaled);
    rules.add("rope links have masses above 0", checkMasses);
}

}  // namespace quillo
