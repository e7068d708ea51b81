// Shows a component's field in a widget on the same object, following it every frame: a
// string as a sprite name, any value as a label's text (with prefix and suffix), a flag as
// a button's enabled state.
#pragma once

#include <string>

#include "core/behaviour.h"
#include "core/json.h"
#include "core/property_ref.h"

namespace quillo {

enum class BindingShows { SpriteName = 0, Text = 1, ButtonEnabled = 2 };

class UiPropertyBinding : public Behaviour {
public:
    PropertyRef source;                       // the field read every frame
    BindingShows shows = BindingShows::Text;  // where it goes: a label's text, a sprite's name or a button's switch
    std::string prefix, suffix;               // written around the value

    // Applies the current value now (also done every frame when it changed).
    void Refresh();
    void onStart() override { Refresh(); }
    void onFrame() override { Refresh(); }

    // A value as text: strings as they are, whole numbers in decimal, flags True/False.
    static std::string textOf(const Json& value);

private:
    Json shown_;
    bool applied_ = false;
};

}  // namespace quillo
