// Prepares the label on its scene object for right-to-left display in Arabic script: its text
// is replaced by the shaped form (letters joined, in the order a left-to-right label draws
// them) when the object starts. A label with a localisation key is kept shaped: whenever it
// shows a new text after that (a language change re-reads the key, code fills in a number),
// the new text is shaped too; so is a localised sentence that code fills in
// (`UiLabel::setLocalisedText`). Text without right-to-left letters never changes.
#pragma once

#include <string>

#include "core/behaviour.h"

namespace quillo {

class UiLabel;

class FixLabelText : public Behaviour {
public:
    bool tashkeel = true;      // keep the Arabic diacritical marks
    bool hinduNumbers = true;  // Eastern Arabic digits after Arabic letters

    void onStart() override;
    void onFrame() override;

private:
    void shape(UiLabel& label);

    std::string shown_;  // the text this behaviour last gave the label
};

}  // namespace quillo
