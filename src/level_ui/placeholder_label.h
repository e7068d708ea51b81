// Fills one placeholder of a localised text ("Hints left: {count}") with a component's field
// (the hint count, the level number), so a bare value shows inside a worded sentence.
#pragma once

#include <cstdint>
#include <string>

#include "core/behaviour.h"
#include "core/json.h"
#include "core/property_ref.h"
#include "core/ref.h"

namespace quillo {

class UiLabel;

class PlaceholderLabel : public Behaviour {
public:
    Ref<UiLabel> target;        // the label that shows the sentence
    std::string key;            // localisation key of the sentence
    std::string placeholder;    // name between the braces, e.g. "count"
    PropertyRef value;          // the field whose value goes in place of the placeholder

    void onStart() override { refresh(); }
    void onFrame() override { refresh(); }

    // The sentence with every "{placeholder}" replaced by `valueText`.
    static std::string fill(const std::string& sentence, const std::string& placeholder,
                            const std::string& valueText);

private:
    void refresh();

    std::string written_;  // the filled sentence last given to the label
    // What the sentence was last built from.
    bool filled_ = false;
    uint64_t language_ = 0;
    std::string key_, placeholder_;
    Json value_;
};

}  // namespace quillo
