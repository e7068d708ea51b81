// The player's input sources: behaviours on the touch-input object, one for the mouse and
// one for the touch screen. A source switched off lets none of its pointers reach a gesture
// recogniser (UI widgets still hear them). A world with no source at all lets every pointer
// through, so scenes without a touch-input object stay playable.
#pragma once

#include "core/behaviour.h"

namespace quillo {

class World;

// The fixed name of the scene object that carries the sources.
constexpr const char* kTouchInputObjectName = "TouchInput";

class InputSource : public Behaviour {
public:
    virtual bool takes(bool fromMouse) const = 0;
};

class MouseInput : public InputSource {
public:
    bool takes(bool fromMouse) const override { return fromMouse; }
};

class TouchScreenInput : public InputSource {
public:
    bool takes(bool fromMouse) const override { return !fromMouse; }
};

// Whether pointers of that kind may reach gesture recognisers now.
bool inputSourceOn(World& world, bool fromMouse);

}  // namespace quillo
