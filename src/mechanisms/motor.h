// A single motorised hinge joint that scene wiring spins on request and releases.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class HingeJoint2D;

class Motor : public Behaviour {
public:
    static constexpr float kTorque = 10000;

    void onStart() override;
    void Rotate(float speed);
    // The joint then turns freely and keeps its last motor settings.
    void Stop();

private:
    Ref<HingeJoint2D> joint;  // the joint it drives, taken from its own object at the start
};

}  // namespace quillo
