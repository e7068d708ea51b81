// Scene-start requests through the audio hub: `MainmenBGM` (menu scenes) asks for the menu
// track, `TriggerSound` (level scenes) asks the music managers to choose for the new scene.
#pragma once

#include "core/behaviour.h"

namespace quillo {

class MainmenBGM : public Behaviour {
public:
    void onStart() override;
};

class TriggerSound : public Behaviour {
public:
    void onStart() override;
};

}  // namespace quillo
