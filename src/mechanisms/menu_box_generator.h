// The main menu's box generator: each call drops a few boxes at random places; calls made
// while boxes are still falling run side by side.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "mechanisms/box_drop.h"

namespace quillo {

class MainMenuBoxGenerator : public Behaviour {
public:
    float BoxYpos = 0;               // y of every dropped box, world units
    float BoxXmin = 0;               // smallest x of a dropped box, world units
    float BoxXmax = 0;               // largest x of a dropped box, world units
    int32_t minBoxesCount = 0;       // fewest boxes dropped, included
    int32_t maxBoxesCount = 0;       // most boxes dropped, excluded
    float durationBetweenBoxes = 0;  // game seconds between two boxes
    TemplateRef BoxTemplate;         // the box to drop; it carries a rigid body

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
