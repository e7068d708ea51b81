// Zones that end a toy's run: the kill zone destroys whatever enters it (a toy lost there is
// not taken off `ToysCount`, so the level must be replayed); the replay zone reloads the
// level `ReplayAfterSeconds` of game time after a body of one of its layers enters.
#pragma once

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/routine.h"

namespace quillo {

class ObjectDestroyer : public Behaviour {
public:
    void onTriggerEnter(Component& otherCollider) override;
};

class ReplayWhenObjectsTouchMe : public Behaviour {
public:
    float ReplayAfterSeconds = 1;   // wait before the reload, seconds of game time
    LayerMask layersToDetect{520};  // layers 3 and 9

    void onTriggerEnter(Component& otherCollider) override;

private:
    Routine ReloadAfter(float seconds);
};

}  // namespace quillo
