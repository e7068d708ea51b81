// A gesture indicator (a hand or finger picture) that shows the player which gesture to make
// and where: a tap or a swipe in one of four directions. Hint scripts call its operations;
// as a tutorial object it plays its configured gesture by itself when it first starts.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "platform/render/animator.h"

namespace quillo {

class HintIndicatorController : public Behaviour {
public:
    enum class HintIndicatorStartStatus : std::int32_t { Hide = 0, Tap = 1, SwipeUp = 2, SwipeDown = 3, SwipeRight = 4, SwipeLeft = 5 };

    // The gesture it plays by itself when it first starts.
    HintIndicatorStartStatus StartStatus = HintIndicatorStartStatus::Hide;

    void onCreate() override;
    void onStart() override;

    void Show();
    void Hide();
    void Tap();
    void SwipeUp();
    void SwipeDown();
    void SwipeRight();
    void SwipeLeft();
    // Ends the indicator together with its parent and all the parent's other children.
    void Kill();
    void SetPosition(Vec3 newPosition);

    Animator* animator() const { return anim.get(); }

private:
    void showAndPlay(const char* trigger);

    Ref<Animator> anim;
};

}  // namespace quillo
