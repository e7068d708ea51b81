// Shows the score of the run that just finished: the last entry of the level record's score
// list, which the finish appends whether or not the record is saved.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class Level;
class UiLabel;

class RunScoreLabel : public Behaviour {
public:
    Ref<Level> record;    // the level record whose last score is shown
    Ref<UiLabel> target;  // label that shows it

    void onEnable() override { refresh(); }
    void onFrame() override { refresh(); }

private:
    void refresh();
};

}  // namespace quillo
