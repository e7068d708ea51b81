// The audio event hub: requesters raise an event without knowing who serves it; the music and
// effect managers subscribe when their scene starts. The lists live for the whole run, across
// scene loads; a subscriber whose scene object has been destroyed is skipped.
#pragma once

#include <string>

#include "audio/hub_event.h"
#include "core/behaviour.h"

namespace quillo {

class Registry;

class ControlClass : public Behaviour {
public:
    using Fun = HubSubscriber<std::string>;  // musicname
    using FunInt = HubSubscriber<int>;       // index
    using FunNoPara = HubSubscriber<>;

    static HubEvent<std::string>& Event_OnMusicChange();
    static HubEvent<>& Event_SFXStop();
    static HubEvent<>& Event_onBGM();
    static HubEvent<>& Event_onBGMLevel();
    static HubEvent<int>& Event_onPlaySFX();

    static void Raise_MusicChange(std::string mname);
    static void Raise_BGMChange();
    static void Raise_SFXStop();
    static void Raise_BGMLevel();
    static void Raise_PlaySFX(int index);

    // Empties every event, for a process that runs world after world (tests).
    static void clearAllEvents();

private:
    friend void registerAudioBehaviours(Registry& registry);
    // The raises as operations of a hub object, for callback lists.
    void raiseMusicChange(std::string mname) { Raise_MusicChange(std::move(mname)); }
    void raiseBGMChange() { Raise_BGMChange(); }
    void raiseSFXStop() { Raise_SFXStop(); }
    void raiseBGMLevel() { Raise_BGMLevel(); }
    void raisePlaySFX(int index) { Raise_PlaySFX(index); }
};

}  // namespace quillo
