// Interface controls of the sound settings: a toggle button and a two-position slider for the
// "Music" and "Sound" switches, and a button click sound.
#pragma once

#include <optional>
#include <string>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/ui/progress_bar.h"

namespace quillo {

class Registry;

// Flips the switch under `key` through the music manager when its object is clicked
// (a button's click list calls `OnClick`).
class SoundButton : public Behaviour {
public:
    std::string key;  // the switch flipped: "Music" or "Sound"
    void OnClick();
};

// Shows and sets the switch under `key` with the scroll bar on its own object, whose value
// reads 0 (off) or 1 (on). The stored value is shown through the bar's setter, so the knob
// moves, the value is held to 0..1 and the bar's change list (calling `HandleSoundScroll`)
// runs when it changed.
class SoundScroll : public Behaviour {
public:
    std::string key;  // the switch shown and set: "Music" or "Sound"

    void onStart() override;
    void HandleSoundScroll();

    std::optional<float> scrollValue() const;

private:
    Ref<UiProgressBar> Scroll;
};

class ButtonClickSound : public Behaviour {
public:
    AudioClipRef _ButtonSound;  // played once per click
    void btn_Click();
};

}  // namespace quillo
