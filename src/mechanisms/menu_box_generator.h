// The main menu's box generator: each call drops a few boxes at random places; calls made
// while boxes are still falling run side by side.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "mechanisms/box_drop.h"

namespace quillo {

class MainMenuBoxGenerator : public Behaviour {
public:
    float BoxYpos = 0;
    float BoxXmin = 0;
    float BoxXmax = 0;
    int32_t minBoxesCount = 0;
    int32_t maxBoxesCount = 0;
    float durationBetweenBoxes = 0;
    TemplateRef BoxTemplate;

    void GenerateBoxes() { startRoutine(GenerateRandomBoxes()); }

private:
    Routine GenerateRandomBoxes() {
        return dropBoxes(*this,
                         BoxDrop{BoxTemplate, BoxXmin, BoxXmax, BoxYpos, minBoxesCount, maxBoxesCount, durationBetweenBoxes},
                         fault_);
    }
    bool fault_ = false;
};

}  // namespace quillo
