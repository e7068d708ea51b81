// Rolls the credits: while its clipped panel's object lies below `parentEndY` (local y) it
// rises by `Speed` per second of game time, the clip offset moving back so the window stays
// put on screen. `StartScroll` puts the scroller back where it stood at scene start, and its
// panel's clip window with it (else the restarted credits would draw outside the panel);
// the credits restart so whenever their object is shown again.
#pragma once

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"

namespace quillo {

class UiPanel;

class CreditsScroller : public Behaviour {
public:
    Vec3 startPos;            // local position at scene start (taken then)
    float parentEndY = 10;    // local y at which it stops rising, UI virtual pixels
    float Speed = 0;          // rise, UI virtual pixels per second of game time
    Ref<UiPanel> scrollView;  // the panel on this object when not given

    void StartScroll();

    void onStart() override;
    void onFrame() override;
    void onEnable() override;

private:
    bool started_ = false;
    Vec2 startClipOffset_;
};

}  // namespace quillo
