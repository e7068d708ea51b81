// The player's input on a conveyor belt: a sideways pan runs it (toward +x forwards, toward
// -x backwards), a tap stops it.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/input/pan_reading.h"

namespace quillo {

class ConveyorBelt;
struct GestureStateChange;
struct PanEvent;

class ConveyorBeltController : public Behaviour {
public:
    enum class ConveyorBeltStartState : int32_t { Steady = 0, Forward = 1, Backward = 2 };

    // Pans must move further than this in x, in world units, in one 60 fps frame.
    static constexpr float kPanThreshold = 0.2f;

    ConveyorBeltStartState StartState = ConveyorBeltStartState::Steady;  // how the belt runs when the scene starts

    void onStart() override;
    bool idle() const { return !belt; }

private:
    void onPan(const PanEvent& e);
    void onTap(const GestureStateChange& c);
    Ref<ConveyorBelt> belt;  // the belt on its own object, taken at the start
    PanReading panReading{kPanThreshold};
};

}  // namespace quillo
