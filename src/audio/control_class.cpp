/*
 * Holds the audio events as function-local statics, each built on first use, and raises them. A
 * raise calls the live subscribers directly, in order of subscription, before it returns. Nothing
 * is queued, so a request raised before a manager has subscribed never reaches that manager.
 */
#include "audio/control_class.h"

namespace quillo {

HubEvent<std::string>& ControlClass::Event_OnMusicChange() {
    static HubEvent<std::string> event;
    return event;
}
HubEvent<>& ControlClass::Event_SFXStop() {
    static HubEvent<> event;
    return event;
}
HubEvent<>& ControlClass::Event_onBGM() {
    static HubEvent<> event;
    return event;
}
HubEvent<>& ControlClass::Event_onBGMLevel() {
    static HubEvent<> event;
    return event;
}
HubEvent<int>& ControlClass::Event_onPlaySFX() {
    static HubEvent<int> event;
    return event;
}

void ControlClass::Raise_MusicChange(std::string mname) { Event_OnMusicChange().raise(std::move(mname)); }
void ControlClass::Raise_BGMChange() { Event_onBGM().raise(); }
void ControlClass::Raise_SFXStop() { Event_SFXStop().raise(); }
void ControlClass::Raise_BGMLevel() { Event_onBGMLevel().raise(); }
void ControlClass::Raise_PlaySFX(int index) { Event_onPlaySFX().raise(index); }

// Each event is named by hand: one added to the class needs its own line here, or its subscribers
// outlive the clearing.
void ControlClass::clearAllEvents() {
    Event_OnMusicChange().clear();
    Event_SFXStop().clear();
    Event_onBGM().clear();
    Event_onBGMLevel().clear();
    Event_onPlaySFX().clear();
}

}  // namespace quillo
