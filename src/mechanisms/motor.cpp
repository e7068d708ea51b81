/*
 * Finds the hinge joint at the start and switches its motor on request; without a joint the fault
 * is reported and Rotate and Stop do nothing.
 */
#include "mechanisms/motor.h"

#include "core/scene_object.h"
#include "mechanisms/content_faults.h"
#include "platform/physics/hinge_joint.h"

namespace quillo {

void Motor::onStart() {
    joint = sceneObject().getComponent<HingeJoint2D>();
    if (!joint) reportMissing(*this, "a HingeJoint2D on its object");
}

void Motor::Rotate(float speed) {
    if (!joint) return;
    joint->setMotor(speed, kTorque);
    joint->setUseMotor(true);
}

void Motor::Stop() {
    if (joint) joint->setUseMotor(false);
}

}  // namespace quillo
