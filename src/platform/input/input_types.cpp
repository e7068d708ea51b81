/*
 * Describes the input classes to the Registry: the state enumeration first, then each abstract
 * base followed by the concrete components that build on it. Fields common to all recognisers are
 * bound once, on Gesture, and the concrete entries add just their own.
 */
#include "platform/input/input_types.h"

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/scene_object.h"
#include "platform/input/gestures.h"
#include "platform/input/input_source.h"

namespace quillo {

void registerInputTypes(Registry& registry) {
    // Names and values are paired by hand, so a state added to GestureState needs a row here too.
    registry.enumeration<GestureState>("GestureState", {{"Possible", GestureState::Possible},
                                                        {"Began", GestureState::Began},
                                                        {"Changed", GestureState::Changed},
                                                        {"Recognized", GestureState::Recognized},
                                                        {"Ended", GestureState::Ended},
                                                        {"Cancelled", GestureState::Cancelled},
                                                        {"Failed", GestureState::Failed}});
    registry.abstract<Gesture>("Gesture")
        .base<Component>()
        .field("onStateChanged", &Gesture::onStateChanged)
        .field("onRecognized", &Gesture::onRecognized)
        // Read-only: the recogniser's own state.
        .readOnly("state", [](const Gesture& g) { return g.state(); });
    registry.component<TapGesture>("TapGesture")
        .base<Gesture>()
        .field("maxTime", &TapGesture::maxTime)
        .field("maxDistance", &TapGesture::maxDistance);
    registry.component<PressGesture>("PressGesture").base<Gesture>();
    registry.component<ReleaseGesture>("ReleaseGesture").base<Gesture>();
    registry.component<PanGesture>("PanGesture").base<Gesture>().field("startDistance", &PanGesture::startDistance);

    // takes() is pure virtual, so this base can only be registered as abstract. The two concrete
    // sources have no fields of their own, because the kind of pointer each takes is fixed in
    // code.
    registry.abstract<InputSource>("InputSource").base<Behaviour>();
    registry.component<MouseInput>("MouseInput").base<InputSource>();
    registry.component<TouchScreenInput>("TouchScreenInput").base<InputSource>();
}

}  // namespace quillo
