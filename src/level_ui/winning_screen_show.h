// Brings the winning screen on in steps, in game time: the score counts up, the batteries
// fill one by one (a sound each), then the score rating's cup appears with its caption and,
// when the stored record improved, "New best!". The time in seconds sits beside the time
// picture from the start; confetti falls over it all. On the last level of the build list
// the cup comes with `GameFinished`, the line saying the game is done (its Next leads to the
// main menu).
#pragma once

#include <cstdint>
#include <string>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class ParticleEmitter;
class SceneObject;
class Tween;
class UiLabel;
class UiSprite;

// Where the confetti emitter is looked for when `Confetti` is not set.
constexpr const char* kConfettiObject = "Confetti";

class WinningScreenShow : public Behaviour {
public:
    Ref<UiLabel> Score;                      // counts up to the run's score
    Ref<UiSprite> Batteries;                 // battery picture, one more filled per step
    Ref<UiLabel> Seconds;                    // "{seconds}" in the sentence under `SecondsKey`
    std::string SecondsKey = "win.seconds";  // localisation key of the seconds sentence
    Ref<UiSprite> Cup;                       // the score rating
    Ref<UiLabel> CupCaption;                 // "win.rating.<score rating>"
    Ref<SceneObject> NewBest;                // shown at the end when the stored record improved
    Ref<SceneObject> GameFinished;           // shown with the cup on the last level only
    Ref<ParticleEmitter> Confetti;           // unset: the root object "Confetti" of the level
    Ref<Tween> BatteryPulse;                 // played as each battery fills
    AudioClipRef _FillSound;                 // played as each battery fills
    float CountTime = 1.0f;                  // seconds the score takes to count up
    float BatteryStep = 0.3f;                // seconds between batteries

    void onStart() override;
    void onFrame() override;

    // Seconds since the screen came on; at rest once past `restTime()`.
    float elapsed() const { return elapsed_; }
    float restTime() const;

private:
    void show(float t);

    float elapsed_ = 0;
    std::int32_t batteriesShown_ = -1;
    bool ratingShown_ = false;
};

}  // namespace quillo
