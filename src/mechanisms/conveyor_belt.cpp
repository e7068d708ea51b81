/*
 * Drives a belt by writing speed and torque into its wheel groups, which pass them to their
 * joints, and by setting the animators to match; empty references are skipped.
 */
#include "mechanisms/conveyor_belt.h"

#include "platform/physics/hinge_joint.h"
#include "platform/render/animator.h"

namespace quillo {

void driveJoints(const std::vector<Ref<HingeJoint2D>>& joints, float speed, float maxTorque) {
    for (auto& joint : joints)
        if (joint) joint->setMotor(speed, maxTorque);
}

void ConveyorBelt::UpdateMotorsSpeed() {
    for (auto& part : Parts) {
        if (!part) continue;
        // RotationSpeed 100 becomes -100 backwards and 0 when stopped, replacing the part's own
        // value.
        part->RotationSpeed = Direction * RotationSpeed;
        part->MaxTorque = MaxTorque;
        part->UpdateMotorsSpeed();
    }
}

void ConveyorBelt::run(float direction) {
    Direction = direction;
    UpdateMotorsSpeed();
    for (auto& animator : animators) {
        if (!animator) continue;
        animator->resume();
        animator->speed = AnimationSpeed;
        animator->SetFloat("Direction", Direction);
    }
}

void ConveyorBelt::Stop() {
    // Must precede the update, which multiplies by it.
    Direction = 0;
    UpdateMotorsSpeed();
    for (auto& animator : animators)
        if (animator) animator->freeze();
}

}  // namespace quillo
