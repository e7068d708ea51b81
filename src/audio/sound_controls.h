// Interface controls of the sound settings: a toggle button and a two-position slider for the
// "Music" and "Sound" switches, and a button click sound.
#pragma once

#include <optional>
#include <string>

#include "core/asset_ref.h"
#include "core/behaviour.h"

namespace quillo {

class Registry;

// Flips the switch under `key` through the music manager when its object is clicked
// (a button's click list calls `OnClick`).
class SoundButton : public Behaviour {
public:
    std::string key;
    void OnClick();
};

// Shows and sets the switch under `key` with the scroll bar on its own object: a component
// whose registered "value" field reads 0 (off) or 1 (on). Setting that value is the scroll
// bar's own business (its change list calls `HandleSoundScroll`).
class SoundScroll : public Behaviour {
public:
    std::string key;

    void onStart() override;
    void HandleSoundScroll();

    std::optional<float> scrollValue() const;

private:
    void setScrollValue(float value);
    Ref<Component> Scroll;
};

class ButtonClickSound : public Behaviour {
public:
    AudioClipRef _ButtonSound;
    void btn_Click();
};

}  // namespace quillo
