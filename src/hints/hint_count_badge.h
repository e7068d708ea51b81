// The number on the hint button: how many hints are left ("HINTS"), so the player knows
// before asking. It only reads: an absent count shows the starting one, which the
// confirmation panel writes when it is first opened.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class UiLabel;

class HintCountBadge : public Behaviour {
public:
    Ref<UiLabel> target;  // label that shows the hints left

    void onEnable() override { refresh(); }
    void onStart() override { refresh(); }
    // The count never changes during a level (taking a hint reloads it).
    void refresh();
};

}  // namespace quillo
