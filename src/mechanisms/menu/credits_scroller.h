// Rolls the credits: while its clipped panel's object lies below `parentEndY` (local y) it
// rises by `Speed` per second of game time, the clip offset moving back so the window stays
// put on screen. `StartScroll` puts the scroller back where it stood at scene start.
#pragma once

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"

namespace quillo {

class UiPanel;

class CreditsScroller : public Behaviour {
public:
    Vec3 startPos;
    float parentEndY = 10;
    float Speed = 0;
    Ref<UiPanel> scrollView;  // the panel on this object when not given

    void StartScroll();

    void onStart() override;
    void onFrame() override;
};

}  // namespace quillo
